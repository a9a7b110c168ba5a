/*
 * Turns classic "label|pattern|" filter strings into FileFilter entries and those into Qt name
 * filters, then runs Qt's own QFileDialog set up for saving, opening one file, opening several, or
 * picking a folder. Each service method maps a cancel, or a dialog that returns no file, to an
 * empty optional. After a save the default extension is added to a file name that has none.
 */
#include "ui/services/FileDialogService.h"

#include <algorithm>

#include <QFileDialog>
#include <QStringList>

namespace tolvek {

std::vector<FileFilter> ParseFileFilter(const QString& filterString) {
    std::vector<FileFilter> filters;
    const QStringList parts = filterString.split(QLatin1Char('|'));
    // The string is read in label/pattern pairs; a label with no pattern after it is dropped.
    // "A|*.a|" splits into "A", "*.a" and "", giving one filter, and the loop stops at i = 2
    // because i + 1 is not below 3.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

FileDialogRequest CharacterFileRequest() {
    FileDialogRequest request;
    request.filters = ParseFileFilter(QString::fromUtf8("Postać Kryształów Czasu (*.pkc)|*.pkc|"));
    request.defaultExtension = QStringLiteral("pkc");
    return request;
}

FileFilter Utf8TextFilter() { return {QString::fromUtf8(kUtf8TextFilterLabel), QStringLiteral("*.txt")}; }

QString WithDefaultExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || path.isEmpty()) return path;
    // The last separator of either kind, so "C:\dir.x\name" has its dot at 5 before the slash at 8
    // and still gets the extension.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // With no dot and no separator both are -1, and -1 > -1 is false, so "name" becomes
    // "name.pkc".
    if (dot > slash) return path;
    return path + QLatin1Char('.') + extension;
}

namespace {

// Qt shows a filter's text as it is and reads its patterns from the text's last
// parentheses. A label that already ends with its own patterns ("Postać
// Kryształów Czasu (*.pkc)", "Wszystkie pliki(*.*)") is given as it is, so it
// shows exactly once; any other label gets its patterns added in parentheses.
QString QtNameFilter(const FileFilter& filter) {
    QString patterns = filter.pattern;
    // Semicolons become spaces and runs of blanks are collapsed, so the pattern "*.a;*.b" compares
    // equal to a label ending "(*.a *.b)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns = patterns.simplified();
    const QString label = filter.label.trimmed();
    const qsizetype open = label.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && label.endsWith(QLatin1Char(')'))) {
        // The text between the last "(" and the closing ")".
        QString named = label.mid(open + 1, label.size() - open - 2);
        named.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (named.simplified() == patterns) return label;
    }
    // The label is used untrimmed here, as given.
    return filter.label + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
    QStringList out;
    for (const FileFilter& f : filters) out << QtNameFilter(f);
    return out;
}

// The files chosen: one for a save or a plain open, one or more when `many`.
std::optional<QStringList> RunDialog(QWidget* parent, const FileDialogRequest& request, bool save, bool many = false) {
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The overwrite question is switched off only when the request asks for none.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList nameFilters = QtNameFilters(request.filters);
    // With no filters the dialog keeps Qt's own default filter.
    if (!nameFilters.isEmpty()) dialog.setNameFilters(nameFilters);
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    if (request.chosenFilter)
        *request.chosenFilter = std::max(0, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())));
    // The default extension is added to the first chosen path; a path whose file name already has
    // a dot is left as it is.
    if (save) return QStringList{WithDefaultExtension(chosen.first(), request.defaultExtension)};
    // A plain open returns only the first file even if the dialog returned more.
    return many ? chosen : QStringList{chosen.first()};
}

}  // namespace

std::optional<QString> QtFileDialogService::openFileName(QWidget* parent, const FileDialogRequest& request) {
    const std::optional<QStringList> chosen = RunDialog(parent, request, false);
    return chosen ? std::optional<QString>(chosen->first()) : std::nullopt;
}

std::optional<QStringList> QtFileDialogService::openFileNames(QWidget* parent, const FileDialogRequest& request) {
    return RunDialog(parent, request, false, true);
}

std::optional<QString> QtFileDialogService::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    const std::optional<QStringList> chosen = RunDialog(parent, request, true);
    return chosen ? std::optional<QString>(chosen->first()) : std::nullopt;
}

std::optional<QString> QtFileDialogService::existingFolder(QWidget* parent, const FolderDialogRequest& request) {
    QFileDialog dialog(parent, request.title, request.initialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, so the chosen entry is the folder itself.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace tolvek
