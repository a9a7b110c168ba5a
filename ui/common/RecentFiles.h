#pragma once
// The files a window opened or saved last, remembered between runs, and the
// menu that offers them ("Ostatnio otwierane", "Ostatnie walki").
//
//   RecentFiles recent(SettingKey::RecentEncounters);
//   recent.Add(path);                                   // after every open and save that worked
//   recent.AttachMenu(recentMenu, plikMenu, [this](const QString& p) { OpenFile(p); });
//
// One rule for every window: at most kMaxRecentFiles files, the newest first,
// each once (by its full path). The list changes only when a file is opened or
// saved: a file that is not there when the menu opens (a USB stick taken out,
// a network folder not connected, a file moved away) keeps its place and is
// shown greyed, so that it cannot be chosen, and can be chosen again as soon
// as it is back; the newer files push it out in time. Each entry shows the
// file's name first and its folder after it: "&1 bor.pkc   (/home/mg/postacie)".
// The menu is greyed while the list is empty.

#include <functional>

#include <QString>
#include <QStringList>

#include "ui/common/Settings.h"

class QFontMetrics;
class QMenu;

namespace tolvek {

inline constexpr int kMaxRecentFiles = 8;

class RecentFiles {
public:
    explicit RecentFiles(SettingKey key) : m_key(key) {}

    // The remembered files (full paths), the newest first, each once, at most
    // kMaxRecentFiles; files that are not there now included.
    QStringList Paths() const;
    // The file to the front (its full path); the oldest beyond the limit is forgotten.
    void Add(const QString& path);
    // The folder of the newest file, or an empty text.
    QString NewestFolder() const;

    // The menu's entries made anew: one per file, greyed for a file that is
    // not there now; open is called with the chosen file's path. The menu
    // itself is greyed while there is no file.
    void FillMenu(QMenu* menu, const std::function<void(const QString&)>& open) const;
    // Fills the menu now and again whenever it, or the menu it hangs in
    // (fileMenu, may be null), is about to show, so that it follows the files
    // other windows add and files that come and go.
    void AttachMenu(QMenu* menu, QMenu* fileMenu, std::function<void(const QString&)> open) const;

    // "&1 bor.pkc   (/home/mg/postacie)": the number, the file's name and its
    // folder, shortened in the middle when long; an & of the name is doubled.
    static QString EntryText(int number, const QString& path, const QFontMetrics& metrics);

private:
    SettingKey m_key;
};

}  // namespace tolvek
