/*
 * Reads and writes remembered values through a QSettings made per call. Each key's store name and
 * type come from kSettings, found by the key's enum value used as an index. A compile-time check
 * ties each row's place to its key, which that direct index relies on.
 */
#include "ui/common/Settings.h"

#include <cstddef>
#include <iterator>

#include <QSettings>

namespace tolvek {

namespace {

// Row i must hold the key whose value is i. A row added out of order, or a key without a row,
// fails the build.
constexpr bool EveryKeyInItsRow() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i)
        if (static_cast<std::size_t>(kSettings[i].key) != i) return false;
    return true;
}
static_assert(EveryKeyInItsRow(), "kSettings holds one row per SettingKey, in the enum's order");

}  // namespace

const SettingDefinition& Settings::Definition(SettingKey key) { return kSettings[static_cast<std::size_t>(key)]; }

QString Settings::Name(SettingKey key) { return QString::fromLatin1(Definition(key).name); }

QVariant Settings::Default(SettingKey key) {
    switch (Definition(key).type) {
    case SettingType::Text: return QString();
    case SettingType::TextList: return QStringList();
    }
    return {};
}

QVariant Settings::Value(SettingKey key) { return QSettings().value(Name(key), Default(key)); }

void Settings::Set(SettingKey key, const QVariant& value) { QSettings().setValue(Name(key), value); }

void Settings::Remove(SettingKey key) { QSettings().remove(Name(key)); }

}  // namespace tolvek
