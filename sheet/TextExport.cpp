/*
 * Builds the character's plain-text summary from CPlayer fields and writes it through the file
 * writer. BuildTextExport appends labelled lines in a fixed order. List fields go through
 * AppendList, which stops at the first slot that ends the list. Attributes follow in display
 * order, then resistances numbered from one.
 */
#include "sheet/TextExport.h"

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Vocabulary.h"

namespace tolvek {

namespace {

// "Label: first, second, ..." up to the first slot that ends the list; no line
// at all when the first slot already ends it.
template <std::size_t N, typename Ends>
void AppendList(std::string& out, std::string_view label, const std::array<std::string, N>& slots, Ends ends) {
    // Checking slot 0 first means an empty list leaves neither its label nor a newline in the
    // output.
    if (ends(slots[0])) return;
    out += label;
    out += slots[0];
    // The loop stops at the first ending slot, so later filled slots are dropped: with slots A,
    // [brak], B only "A" is written.
    for (std::size_t i = 1; i < N && !ends(slots[i]); ++i) {
        out += ", ";
        out += slots[i];
    }
    out += '\n';
}

// The labels of the attribute line, by Attribute (plain letters: "Zyw").
constexpr std::array<std::string_view, kAttributeCount> kExportLabels = {"Zyw", "SF", "ZR", "SZ", "INT", "MD",
                                                                         "UM",  "CH", "PR", "WI", "ZW"};

}  // namespace

std::string BuildTextExport(const CPlayer& p) {
    auto n = [](auto v) { return std::to_string(v); };
    std::string out;
    out += "Imie: " + p.m_imie + "\n";
    out += "Rasa: " + p.m_rasa + "\n";
    out += "Profesje: " + p.m_profesja + "   POZ: " + n(p.m_poziom1);
    // The second level appears only for characters with two professions, e.g. "POZ: 3 / 2".
    if (p.m_profesja2_int != kNoSecondProfession) out += " / " + n(p.m_poziom2);
    out += "\n";
    out += "KSP: " + p.m_ksp + "    M.ur: " + p.m_miejsce_ur + "\n";
    out += "Wz/Wa/Wiek: " + n(p.m_wzrost) + " / " + n(p.m_waga) + " / " + n(p.m_wiek) + "\n";
    auto isBrak = [](const std::string& s) { return s == "[brak]"; };
    AppendList(out, "UL: ", p.m_ulomnosci, isBrak);
    AppendList(out, "ZD: ", p.m_zdolnosci, isBrak);
    out += "Charakter: " + p.m_charakter + "\n\n";
    for (Attribute a : kAttributeDisplayOrder) {
        // The two-space separator goes before every attribute except the first in display order.
        if (a != kAttributeDisplayOrder.front()) out += "  ";
        out += std::string(kExportLabels[a]) + ": " + n(p.Attr(a));
    }
    out += "\n\n";
    out += "Bazowa psychiczna: " + n(p.m_baza_psych) + "\t\tBazowa fizyczna: " + n(p.m_baza_fiz) + "\n";
    // Resistances are labelled 1 to kResistanceCount, so index 0 prints as "1: value".
    for (int k = 0; k < kResistanceCount; ++k) {
        if (k > 0) out += "   ";
        out += n(k + 1) + ": " + n(p.m_odp[static_cast<std::size_t>(k)]);
    }
    out += "\n\n";
    // Trades end at the first empty slot, not at "[brak]".
    AppendList(out, "Zawody: ", p.m_zawody, [](const std::string& s) { return s.empty(); });
    return out;
}

bool WriteTextExport(const std::string& path, std::string_view text, std::string* error) {
    WriteError failure;
    if (WriteWholeFile(path, text, &failure)) return true;
    if (error) *error = WithReason(std::string("Nie można utworzyć pliku"_cp) + Utf8ToCp1250Lossy(path), failure.reason);
    return false;
}

}  // namespace tolvek
