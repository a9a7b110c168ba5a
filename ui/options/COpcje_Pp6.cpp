#include "ui/options/COpcje_Pp6.h"

namespace tolvek {

namespace {

constexpr COpcjeTablePage::Row kPageRows[COpcjeTablePage::kRows] = {
    {"Kupiec", kKupiec}, {"Kapłan", kKaplan},       {"Druid", kDruid},
    {"Astrolog", kAstrolog}, {"Półbóg", kPolbog},   {"Mag", kMag},
    {"Czarnoks.", kCzarnoksieznik}, {"Iluzjonista", kIluzjonista}, {"Alchemik", kAlchemik},
};

}  // namespace

COpcje_Pp6::COpcje_Pp6(QWidget* parent) : COpcjeAttributeBonusPage("Przyr. od profesji 2", kPageRows, parent) {
    setObjectName(QStringLiteral("COpcje_Pp6"));
}

}  // namespace tolvek
