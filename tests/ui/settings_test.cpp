// What the program remembers between runs: the keys as earlier versions stored
// them, and the recently used files with their menu.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QSettings>

#include "support/TempDir.h"
#include "support/ui/GuiTestHelpers.h"
#include "ui/common/RecentFiles.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"

namespace tolvek {
namespace {

using test::TempDir;

// ---- Settings ---------------------------------------------------------------------

// The stored keys, written out: a user's settings of an earlier version are read.
struct StoredKey {
    // The program's own identifier for the setting.
    SettingKey key;
    // The exact key text under which QSettings holds the value, as earlier versions wrote it.
    const char* stored;
    // A sample value: a string for text keys, a list for list keys.
    QVariant value;
};

std::vector<StoredKey> StoredKeys() {
    return {
        {SettingKey::PartyFolder, "druzyna/folder", QStringLiteral("/home/mg/druzyna")},
        {SettingKey::LastCatalogue, "potwory/ostatniKatalog", QStringLiteral("/home/mg/potwory.kcm")},
        {SettingKey::RecentCharacters, "karta/ostatniePostacie",
         QStringList{QStringLiteral("/home/mg/bor.pkc"), QStringLiteral("/home/mg/ala.pkc")}},
        {SettingKey::RecentEncounters, "walka/ostatnie", QStringList{QStringLiteral("/home/mg/walka.kcw")}},
    };
}

TEST(Settings, EveryKeyReadsAndWritesWhatEarlierVersionsStored) {
    const std::vector<StoredKey> keys = StoredKeys();
    // One entry per defined setting, so adding a key without its stored text here fails this
    // check.
    ASSERT_EQ(keys.size(), std::size(kSettings));
    for (const StoredKey& k : keys) {
        SCOPED_TRACE(k.stored);
        // Cleared per key so that, after Set, allKeys can hold nothing but the one key under test.
        QSettings().clear();
        EXPECT_EQ(Settings::Name(k.key), QString::fromLatin1(k.stored));
        QSettings().setValue(QString::fromLatin1(k.stored), k.value);
        EXPECT_EQ(Settings::Value(k.key), k.value);
        // For a text key, Texts gives the stored string as a one-element list.
        EXPECT_EQ(Settings::Texts(k.key), k.value.toStringList());

        QSettings().clear();
        Settings::Set(k.key, k.value);
        EXPECT_EQ(QSettings().allKeys(), QStringList{QString::fromLatin1(k.stored)});
        EXPECT_EQ(QSettings().value(QString::fromLatin1(k.stored)), k.value);
    }
}

TEST(Settings, AKeyNotStoredReadsAsItsDefaultOfItsType) {
    QSettings().clear();
    QSet<QString> names;
    for (const SettingDefinition& d : kSettings) {
        SCOPED_TRACE(d.name);
        names << Settings::Name(d.key);
        // A value is written first so that Remove has something to delete; afterwards the key must
        // be absent from QSettings.
        Settings::Set(d.key, QStringList{QStringLiteral("x")});
        Settings::Remove(d.key);
        EXPECT_FALSE(QSettings().contains(Settings::Name(d.key)));
        const QVariant value = Settings::Value(d.key);
        if (d.type == SettingType::Text)
            EXPECT_TRUE(Settings::Text(d.key).isEmpty());
        else
            EXPECT_TRUE(Settings::Texts(d.key).isEmpty());
        // The default has the declared type: an empty QString for Text keys, an empty QStringList
        // for all others.
        EXPECT_EQ(value.typeId(), d.type == SettingType::Text ? QMetaType::QString : QMetaType::QStringList);
    }
    // Every key's name went into the set, so a smaller set would mean two keys share one stored
    // name.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(kSettings)));  // no two keys share a text
}

// ---- Recent files -------------------------------------------------------------------

std::string Touch(const TempDir& dir, const std::string& name) {
    // The file is really written because recent-file entries depend on whether the file exists.
    const std::string path = dir.File(name);
    TempDir::WriteAll(path, "x");
    return path;
}

// RecentFiles stores absolute paths, so expectations are built the same way.
QString Full(const std::string& path) { return QFileInfo(FromPath(path)).absoluteFilePath(); }

TEST(RecentFiles, TheNewestComeFirstEachOnceAndAtMostEight) {
    QSettings().clear();
    TempDir dir;
    RecentFiles recent(SettingKey::RecentEncounters);
    EXPECT_EQ(recent.Paths(), QStringList{});
    EXPECT_EQ(recent.NewestFolder(), QString());
    QStringList expected;
    // After ten adds the list runs 10 down to 1. Adding walka5 again moves it to the front, so the
    // first eight are 5, 10, 9, 8, 7, 6, 4, 3.
    for (int i = 1; i <= 10; ++i) {
        const std::string path = Touch(dir, "walka" + std::to_string(i) + ".kcw");
        recent.Add(FromPath(path));
        expected.prepend(Full(path));
    }
    recent.Add(FromPath(dir.File("walka5.kcw")));  // again: to the front, not twice
    expected.removeAll(Full(dir.File("walka5.kcw")));
    expected.prepend(Full(dir.File("walka5.kcw")));
    EXPECT_EQ(recent.Paths(), expected.mid(0, kMaxRecentFiles));
    EXPECT_EQ(kMaxRecentFiles, 8);
    // The trimmed list is also what the setting holds, so a new RecentFiles reads the same list.
    EXPECT_EQ(Settings::Texts(SettingKey::RecentEncounters), expected.mid(0, 8));
    // The newest folder is the folder of the first entry, here walka5's.
    EXPECT_EQ(recent.NewestFolder(), QFileInfo(Full(dir.File("walka5.kcw"))).path());
    // Each window keeps its own list.
    EXPECT_EQ(RecentFiles(SettingKey::RecentCharacters).Paths(), QStringList{});
}

TEST(RecentFiles, ARelativePathIsRememberedInFull) {
    QSettings().clear();
    TempDir dir;
    Touch(dir, "bor.pkc");
    // The current directory changes only for this scope, so the relative name resolves inside the
    // temporary folder.
    const test::ScopedCurrentDir there(dir.Path());
    RecentFiles recent(SettingKey::RecentCharacters);
    recent.Add(QStringLiteral("bor.pkc"));
    EXPECT_EQ(recent.Paths(), QStringList{QDir(FromPath(dir.Path().string())).absoluteFilePath("bor.pkc")});
}

// A list stored by hand or by an earlier version: repeats, empty entries and
// more than eight files are read as the rule says.
TEST(RecentFiles, AStoredListIsReadByTheRule) {
    QSettings().clear();
    // The stored list is empty entry, 1, 1, then 2 through 12. Reading drops the empty entry and
    // the repeat and keeps the first eight, 1 to 8.
    QStringList stored{QString(), QStringLiteral("/a/1.kcw"), QStringLiteral("/a/1.kcw")};
    for (int i = 2; i <= 12; ++i) stored << QStringLiteral("/a/%1.kcw").arg(i);
    Settings::Set(SettingKey::RecentEncounters, stored);
    QStringList expected;
    for (int i = 1; i <= 8; ++i) expected << QStringLiteral("/a/%1.kcw").arg(i);
    EXPECT_EQ(RecentFiles(SettingKey::RecentEncounters).Paths(), expected);
}

struct MenuEntry {
    QString text;
    bool enabled;
    // Compared as text plus enabled state, so a greyed entry differs from an active one with the
    // same text.
    bool operator==(const MenuEntry&) const = default;
};
// Lets gtest print entries readably, marking disabled ones, when a comparison fails.
void PrintTo(const MenuEntry& e, std::ostream* os) { *os << e.text.toStdString() << (e.enabled ? "" : " (greyed)"); }

std::vector<MenuEntry> Entries(QMenu& menu) {
    std::vector<MenuEntry> entries;
    for (QAction* a : menu.actions()) entries.push_back({a->text(), a->isEnabled()});
    return entries;
}

TEST(RecentFiles, AFileThatIsNotThereKeepsItsPlaceGreyedUntilItIsBack) {
    QSettings().clear();
    TempDir dir;
    const QString folder = QDir::toNativeSeparators(FromPath(dir.Path().string()));
    RecentFiles recent(SettingKey::RecentCharacters);
    QMenu menu;
    QStringList opened;
    const auto open = [&opened](const QString& path) { opened << path; };
    // With nothing remembered the menu has no entries and is disabled as a whole.
    recent.FillMenu(&menu, open);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.isEnabled());

    const std::string ala = Touch(dir, "ala.pkc");
    // The "&" in the name appears doubled in the menu text, so it shows as a character rather than
    // marking a shortcut.
    const std::string bor = Touch(dir, "bor & syn.pkc");
    recent.Add(FromPath(ala));
    recent.Add(FromPath(bor));
    // ala is removed while bor, added last, stays first: entries are numbered &1, &2 by recency,
    // and the missing file is greyed, not dropped.
    std::filesystem::remove(ala);
    recent.FillMenu(&menu, open);
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(Entries(menu), (std::vector<MenuEntry>{{"&1 bor && syn.pkc   (" + folder + ")", true},
                                                      {"&2 ala.pkc   (" + folder + ")", false}}));
    // Triggering calls the open callback with the full stored path.
    menu.actions().at(0)->trigger();
    EXPECT_EQ(opened, QStringList{Full(bor)});
    EXPECT_EQ(recent.Paths(), (QStringList{Full(bor), Full(ala)}));  // nothing forgotten

    Touch(dir, "ala.pkc");  // back again
    recent.FillMenu(&menu, open);
    EXPECT_EQ(Entries(menu), (std::vector<MenuEntry>{{"&1 bor && syn.pkc   (" + folder + ")", true},
                                                      {"&2 ala.pkc   (" + folder + ")", true}}));
    menu.actions().at(1)->trigger();
    EXPECT_EQ(opened, (QStringList{Full(bor), Full(ala)}));
}

TEST(RecentFiles, ALongFolderIsShortenedInTheMiddle) {
    QMenu menu;
    // The folder is over 200 characters, so the text must be shortened to stay under 120.
    const QString deep = QStringLiteral("/kampania/") + QString(200, QLatin1Char('k')) + QStringLiteral("/koniec");
    const QString text = RecentFiles::EntryText(3, deep + QStringLiteral("/bor.pkc"), menu.fontMetrics());
    EXPECT_TRUE(text.startsWith(QStringLiteral("&3 bor.pkc   (") + QDir::toNativeSeparators(QStringLiteral("/kamp"))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("koniec)"))) << text.toStdString();
    // The cut is marked with an ellipsis, U+2026, in the middle, so the start "/kamp" and the end
    // "koniec)" both survive.
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_LT(text.size(), 120);
}

// The menu follows what other windows add, and files that come and go, each
// time it or the menu it hangs in is about to show.
TEST(RecentFiles, AnAttachedMenuIsFilledAgainBeforeItShows) {
    QSettings().clear();
    TempDir dir;
    QMenu plik;
    QMenu* menu = plik.addMenu(QStringLiteral("Ostatnie"));
    QStringList opened;
    // The attached menu keeps refilling after this temporary RecentFiles is gone, as the following
    // checks rely on.
    RecentFiles(SettingKey::RecentEncounters)
        .AttachMenu(menu, &plik, [&opened](const QString& path) { opened << path; });
    EXPECT_FALSE(menu->isEnabled());

    const std::string walka = Touch(dir, "walka.kcw");
    // A separate instance on the same key stands for another window; only the stored setting links
    // the two.
    RecentFiles(SettingKey::RecentEncounters).Add(FromPath(walka));  // another window
    // The parent menu's aboutToShow is enough to refill the submenu and enable it.
    emit plik.aboutToShow();
    ASSERT_TRUE(menu->isEnabled());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions().at(0)->isEnabled());

    std::filesystem::remove(walka);
    // The submenu's own aboutToShow also refills, so the removed file's entry turns grey.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());

    Touch(dir, "walka.kcw");
    emit menu->aboutToShow();
    menu->actions().at(0)->trigger();
    EXPECT_EQ(opened, QStringList{Full(walka)});
}

}  // namespace
}  // namespace tolvek
