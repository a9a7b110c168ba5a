/*
 * Keeps a most-recent-first list of absolute file paths under one settings key and turns it into
 * menu entries. Paths() reads the stored list, skipping empty and repeated entries and capping it
 * at kMaxRecentFiles. Add puts a path at the front and writes the list back. AttachMenu refills
 * the menu each time it, or the file menu, is about to show, so the entries reflect Add calls made
 * anywhere.
 */
#include "ui/common/RecentFiles.h"

#include <utility>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace tolvek {

QStringList RecentFiles::Paths() const {
    QStringList paths;
    for (const QString& path : Settings::Texts(m_key)) {
        // The first occurrence of a path keeps its place; later copies are dropped.
        if (path.isEmpty() || paths.contains(path)) continue;
        paths << path;
        if (paths.size() == kMaxRecentFiles) break;
    }
    return paths;
}

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    const QString full = QFileInfo(path).absoluteFilePath();
    paths.removeAll(full);
    paths.prepend(full);
    while (paths.size() > kMaxRecentFiles) paths.removeLast();
    Settings::Set(m_key, paths);
}

QString RecentFiles::NewestFolder() const {
    const QStringList paths = Paths();
    return paths.isEmpty() ? QString() : QFileInfo(paths.first()).path();
}

QString RecentFiles::EntryText(int number, const QString& path, const QFontMetrics& metrics) {
    const QFileInfo file(path);
    const QString folder = metrics.elidedText(QDir::toNativeSeparators(file.absolutePath()), Qt::ElideMiddle,
                                              metrics.horizontalAdvance(QLatin1Char('x')) * 48);
    QString text = file.fileName() + QStringLiteral("   (") + folder + QLatin1Char(')');
    // Doubled ampersands show literally, so the "&N" prefix gives the only mnemonic: entry 1 reads
    // "&1 name   (folder)".
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(number) + text;
}

void RecentFiles::FillMenu(QMenu* menu, const std::function<void(const QString&)>& open) const {
    menu->clear();
    const QStringList paths = Paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* entry = menu->addAction(EntryText(i + 1, path, menu->fontMetrics()));
        entry->setData(path);
        // Missing files stay listed but disabled.
        entry->setEnabled(QFileInfo(path).isFile());
        QObject::connect(entry, &QAction::triggered, menu, [open, path] { open(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

void RecentFiles::AttachMenu(QMenu* menu, QMenu* fileMenu, std::function<void(const QString&)> open) const {
    // Captures the key rather than this and builds a fresh RecentFiles on each fill, so the menu
    // keeps working after this object is gone.
    const auto fill = [key = m_key, menu, open = std::move(open)] { RecentFiles(key).FillMenu(menu, open); };
    QObject::connect(menu, &QMenu::aboutToShow, menu, fill);
    // Filling on the file menu's show as well keeps the submenu's enabled state current before it
    // is opened.
    if (fileMenu) QObject::connect(fileMenu, &QMenu::aboutToShow, menu, fill);
    fill();
}

}  // namespace tolvek
