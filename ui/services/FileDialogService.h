#pragma once
// Open and save dialogs, behind an interface so tests can answer them.
//
//   FileDialogRequest request;
//   request.filters = ParseFileFilter(FromCp("Postać Kryształów Czasu (*.pkc)|*.pkc|"_cp));
//   request.defaultExtension = "pkc";
//   request.initialName = FromCp(player.m_imie);
//   if (std::optional<QString> path = Services::fileDialogs().saveFileName(this, request))
//       Save(ToPath(*path));
//
// Tests install tolvek::test::FakeFileDialogService (tests/support/ui/FakeServices.h).

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

class QWidget;

namespace tolvek {

struct FileFilter {
    QString label;    // "Plik tekstowy (*.txt)"
    QString pattern;  // "*.txt"; several patterns are separated by ';'
    bool operator==(const FileFilter&) const = default;
};

// "label|pattern|label|pattern||" (the classic filter string) -> its entries.
// Empty labels end the list, so the trailing "|" or "||" may be there or not.
std::vector<FileFilter> ParseFileFilter(const QString& filterString);

struct FileDialogRequest {
    QString title;                    // empty: the toolkit's own "Otwórz" / "Zapisz jako"
    std::vector<FileFilter> filters;  // first one selected
    QString defaultExtension;         // without the dot: "pkc"; empty for none
    QString initialName;              // file name (or path) shown at first
    bool confirmOverwrite = true;     // save: ask before replacing an existing file
    int* chosenFilter = nullptr;      // when given: receives the position of the filter chosen
};

// A dialog for character files: the filter "Postać Kryształów Czasu (*.pkc)"
// and the extension "pkc"; the caller adds the title, name and overwrite question.
FileDialogRequest CharacterFileRequest();

// Text files are saved in the code page 1250 by default; a save dialog may offer
// this filter too, for the same text in UTF-8 with bare line feeds, which any
// editor opens.
inline constexpr const char* kUtf8TextFilterLabel = "Tekst UTF-8 (*.txt)";
FileFilter Utf8TextFilter();

// The path with ".ext" added when its file name has no extension (no dot after
// the last folder separator). An empty extension leaves the path as it is.
QString WithDefaultExtension(const QString& path, const QString& extension);

// A folder dialog: the caption and the folder shown at first (empty: the current one).
struct FolderDialogRequest {
    QString title;
    QString initialFolder;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen existing file, or nothing when the user cancels.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // One or more chosen existing files, or nothing when the user cancels. By
    // default the one file of openFileName.
    virtual std::optional<QStringList> openFileNames(QWidget* parent, const FileDialogRequest& request) {
        const std::optional<QString> one = openFileName(parent, request);
        return one ? std::optional<QStringList>(QStringList{*one}) : std::nullopt;
    }
    // The chosen file (default extension added), or nothing when the user cancels.
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // The chosen existing folder, or nothing when the user cancels.
    virtual std::optional<QString> existingFolder(QWidget* parent, const FolderDialogRequest& request) = 0;
};

// QFileDialog (Qt's own dialog, Polish through Qt's translations).
class QtFileDialogService final : public FileDialogService {
public:
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QStringList> openFileNames(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> existingFolder(QWidget* parent, const FolderDialogRequest& request) override;
};

}  // namespace tolvek
