#include "ui/options/COpcje_Pp9.h"

namespace tolvek {

namespace {

constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Kupiec", kKupiec}, {"Kapłan", kKaplan},       {"Druid", kDruid},
    {"Astrolog", kAstrolog}, {"Półbóg", kPolbog},   {"Mag", kMag},
    {"Czarnoks.", kCzarnoksieznik}, {"Iluzjonista", kIluzjonista}, {"Alchemik", kAlchemik},
};

}  // namespace

COpcje_Pp9::COpcje_Pp9(QWidget* parent)
    : COpcjeResistancePage("Przyr. odp. od profesji 2", "Profesja:", kPageRows, &ProfessionRunTable, parent) {
    setObjectName(QStringLiteral("COpcje_Pp9"));
}

}  // namespace tolvek
