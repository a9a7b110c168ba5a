/*
 * Describes each of the five rule pages by one PageInfo entry: name, caption, whose titles and
 * first code. A few lookups turn an entry into what the base constructors take. The rows are nine
 * consecutive codes from firstCode, each titled from the race or profession array indexed by that
 * code. Races get the "Rasa:" header and RaceRunTable; both profession kinds get "Profesja:" and
 * ProfessionRunTable. Each constructor passes these to its base and then sets the objectName.
 */
#include "ui/options/COpcjeRulePages.h"

#include <array>
#include <cstddef>

namespace tolvek {

namespace {

using Row = COpcjeTablePage::Row;
using Rows = std::array<Row, COpcjeTablePage::kRows>;

// The row titles, by race and by profession code. Two professions read
// otherwise on the resistance pages.
struct RowTitle {
    const char* title;
    // When null, the resistance pages show title as well.
    const char* resistanceTitle = nullptr;  // on the resistance pages, where it differs
};
constexpr std::array<RowTitle, kRaceCount> kRaceTitles = {{
    {"Człowiek"}, {"Półelf"}, {"Elf"}, {"Półork"}, {"Półolbrzym"}, {"Krasnolud"}, {"Gnom"}, {"Hobbit"}, {"Reptilion"},
}};
constexpr std::array<RowTitle, kProfessionCount> kProfessionTitles = {{
    {"Wojownik"},
    {"Łowca"},
    {"Gwardzista"},
    {"Barbarzyńca"},
    {"Rycerz"},
    {"Paladyn"},
    {"Cz. Rycerz", "Czarny Rycerz"},
    {"Złodziej"},
    {"Zabójca", "Zabójcy"},
    {"Kupiec"},
    {"Kapłan"},
    {"Druid"},
    {"Astrolog"},
    {"Półbóg"},
    {"Mag"},
    {"Czarnoks."},
    {"Iluzjonista"},
    {"Alchemik"},
}};

enum class Titles { Races, Professions, ProfessionsOnResistancePages };

// One page: its objectName (the class's name), tab text, row titles and the
// code of its first row; the other eight rows follow in code order.
struct PageInfo {
    const char* name;
    const char* caption;
    Titles titles;
    int firstCode;
};

// The pages, in the order of kPages.
enum Page { kPp5, kPp6, kPpOdpRasowe, kPp8, kPp9, kPageCount };
// The order must match enum Page, since every lookup indexes kPages by it.
constexpr PageInfo kPages[kPageCount] = {
    {"COpcje_Pp5", "Przyr. od profesji 1", Titles::Professions, kWojownik},
    {"COpcje_Pp6", "Przyr. od profesji 2", Titles::Professions, kKupiec},
    {"COpcje_PpOdpRasowe", "Przyr. odp. od rasy ", Titles::Races, kCzlowiek},
    {"COpcje_Pp8", "Przyr. odp. od profesji 1", Titles::ProfessionsOnResistancePages, kWojownik},
    {"COpcje_Pp9", "Przyr. odp. od profesji 2", Titles::ProfessionsOnResistancePages, kKupiec},
};

// Raw UTF-8; COpcjeTablePage turns the caption into a QString with fromUtf8.
const char* CaptionOf(Page page) { return kPages[page].caption; }

// The names are plain ASCII, so Latin-1 reads them unchanged.
QString NameOf(Page page) { return QString::fromLatin1(kPages[page].name); }

Rows RowsOf(Page page) {
    const PageInfo& info = kPages[page];
    Rows rows{};
    // The title arrays are indexed by code, so firstCode + 8 must stay inside the chosen array.
    // For example, kPp6 starting at kKupiec gives the codes kKupiec … kKupiec + 8.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int code = info.firstCode + static_cast<int>(r);
        const RowTitle& t = info.titles == Titles::Races ? kRaceTitles[static_cast<std::size_t>(code)]
                                                         : kProfessionTitles[static_cast<std::size_t>(code)];
        const bool resistance = info.titles == Titles::ProfessionsOnResistancePages;
        // Only ProfessionsOnResistancePages looks at resistanceTitle. For example, the row "Cz.
        // Rycerz" on page 5 reads "Czarny Rycerz" on page 8, while page 5 keeps the short title.
        rows[r] = {resistance && t.resistanceTitle ? t.resistanceTitle : t.title, code};
    }
    return rows;
}

const char* RowTitleOf(Page page) { return kPages[page].titles == Titles::Races ? "Rasa:" : "Profesja:"; }

// Professions on any page use ProfessionRunTable; only the race page uses RaceRunTable.
COpcjeResistancePage::RunTableOf RunTableFor(Page page) {
    return kPages[page].titles == Titles::Races ? &RaceRunTable : &ProfessionRunTable;
}

}  // namespace

// The array from RowsOf is a temporary that lives only through the base constructor. That is
// enough, because the table page reads the rows while building its grid and keeps only their codes
// and the label widgets.
COpcje_Pp5::COpcje_Pp5(QWidget* parent) : COpcjeAttributeBonusPage(CaptionOf(kPp5), RowsOf(kPp5), parent) {
    setObjectName(NameOf(kPp5));
}

COpcje_Pp6::COpcje_Pp6(QWidget* parent) : COpcjeAttributeBonusPage(CaptionOf(kPp6), RowsOf(kPp6), parent) {
    setObjectName(NameOf(kPp6));
}

COpcje_PpOdpRasowe::COpcje_PpOdpRasowe(QWidget* parent)
    : COpcjeResistancePage(CaptionOf(kPpOdpRasowe), RowTitleOf(kPpOdpRasowe), RowsOf(kPpOdpRasowe),
                           RunTableFor(kPpOdpRasowe), parent) {
    setObjectName(NameOf(kPpOdpRasowe));
}

COpcje_Pp8::COpcje_Pp8(QWidget* parent)
    : COpcjeResistancePage(CaptionOf(kPp8), RowTitleOf(kPp8), RowsOf(kPp8), RunTableFor(kPp8), parent) {
    setObjectName(NameOf(kPp8));
}

COpcje_Pp9::COpcje_Pp9(QWidget* parent)
    : COpcjeResistancePage(CaptionOf(kPp9), RowTitleOf(kPp9), RowsOf(kPp9), RunTableFor(kPp9), parent) {
    setObjectName(NameOf(kPp9));
}

}  // namespace tolvek
