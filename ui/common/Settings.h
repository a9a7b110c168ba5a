#pragma once
// What the program remembers between runs (QSettings: the organisation and
// application names main() sets say where): every key named once, here.
//
//   const QString folder = Settings::Text(SettingKey::PartyFolder);
//   Settings::Set(SettingKey::PartyFolder, folder);
//   const QStringList recent = Settings::Texts(SettingKey::RecentEncounters);
//
// The keys' texts are those earlier versions wrote, so that what a user has
// stored is still read: they never change. A key that was never written reads
// as its default (an empty text or an empty list).

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tolvek {

enum class SettingKey {
    PartyFolder,       // "Drużyna": the folder shown last
    LastCatalogue,     // "Potwory": the catalogue loaded last (its full path)
    RecentCharacters,  // the sheet's character files, the newest first (RecentFiles)
    RecentEncounters,  // "Walka": the encounter files, the newest first (RecentFiles)
};

// What a key holds, and so its default: an empty text or an empty list.
enum class SettingType { Text, TextList };

struct SettingDefinition {
    SettingKey key;
    const char* name;  // the key in the settings store (Latin-1)
    SettingType type;
};

// One row per key, in the order of SettingKey.
inline constexpr SettingDefinition kSettings[] = {
    {SettingKey::PartyFolder, "druzyna/folder", SettingType::Text},
    {SettingKey::LastCatalogue, "potwory/ostatniKatalog", SettingType::Text},
    {SettingKey::RecentCharacters, "karta/ostatniePostacie", SettingType::TextList},
    {SettingKey::RecentEncounters, "walka/ostatnie", SettingType::TextList},
};

class Settings {
public:
    // The key's row of kSettings, and its text in the settings store.
    static const SettingDefinition& Definition(SettingKey key);
    static QString Name(SettingKey key);
    static QVariant Default(SettingKey key);

    // The stored value, or the key's default when none is stored.
    static QVariant Value(SettingKey key);
    static QString Text(SettingKey key) { return Value(key).toString(); }
    static QStringList Texts(SettingKey key) { return Value(key).toStringList(); }

    static void Set(SettingKey key, const QVariant& value);
    // Forgets the stored value: the key reads as its default again.
    static void Remove(SettingKey key);
};

}  // namespace tolvek
