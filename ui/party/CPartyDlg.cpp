/*
 * Builds a party window that lists the character files of a chosen folder in a sortable,
 * filterable table. SetFolder records the folder, clears the model and the queue, watches the
 * folder and calls Rescan. Rescan removes rows of files that are gone and queues new or changed
 * files. ReadSome then reads the queue in slices of kStepMilliseconds, rescheduling itself with
 * zero-delay timers so the window stays responsive, and emits Loaded once nothing is pending.
 * Folder changes restart a single-shot timer, so a burst of changes is rescanned once. Opening,
 * printing and NPC generation reach model rows through the proxy.
 */
#include "ui/party/CPartyDlg.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "character/NpcBatch.h"
#include "character/PartyRoster.h"
#include "core/Utf8Path.h"
#include "print/PartySummaryPage.h"
#include "ui/common/Manual.h"
#include "ui/common/Settings.h"
#include "ui/common/TextBridge.h"
#include "ui/party/CNpcBatchDlg.h"
#include "ui/party/PartyTableModel.h"
#include "ui/services/Services.h"
#include "ui/sheet/CSheetDlg.h"
#include "ui/widgets/CommandButtons.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ProgressDialog.h"
#include "ui/widgets/TextBoxes.h"

namespace tolvek {

namespace {

// Reading stops after this long and goes on after the window's next events.
constexpr qint64 kStepMilliseconds = 25;
// A burst of changes in the folder is read once, this long after the last.
constexpr int kRescanDelayMilliseconds = 250;
// No column grows wider than this for a long name or error (the tooltip shows it whole).
constexpr int kMaxColumnWidth = 240;

}  // namespace

// Keeps a reference to the caller's options record, which must outlive the dialog. Opening a sheet
// uses it, and generating NPCs reloads and uses it in place.
CPartyDlg::CPartyDlg(COpcje& opcje, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_options(opcje) {
    setObjectName(QStringLiteral("CPartyDlg"));
    setWindowTitle(QString::fromUtf8("Drużyna"));
    SetHelpSection(this, "druzyna");

    // Made top to bottom, so Tab goes so. No button is auto-default: Enter in
    // the table opens the character.
    QHBoxLayout* top = BuildFolderRow();
    QHBoxLayout* search = BuildSearchRow();
    BuildTable();
    QHBoxLayout* bottom = BuildButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(search);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);
    resize(1000, 600);

    // The watcher only restarts the single-shot timer. For example, ten writes 50 ms apart lead to
    // one Rescan, 250 ms after the last write.
    m_watcher = new QFileSystemWatcher(this);
    m_rescanTimer = new QTimer(this);
    m_rescanTimer->setSingleShot(true);
    m_rescanTimer->setInterval(kRescanDelayMilliseconds);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_rescanTimer, qOverload<>(&QTimer::start));
    connect(m_rescanTimer, &QTimer::timeout, this, &CPartyDlg::Rescan);
    // With no folder set yet, this shows the prompt to choose one.
    ShowState();
}

// "Folder:", the folder's name, "Folder…" and "Odśwież".
QHBoxLayout* CPartyDlg::BuildFolderRow() {
    m_folderNameLabel = Named(new QLabel(this), "folderName");
    m_folderNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* folder = MakeButton(this, "Folder…", "folder", false);
    QPushButton* refresh = MakeButton(this, "Odśwież", "odswiez", false);
    connect(folder, &QPushButton::clicked, this, &CPartyDlg::OnFolder);
    connect(refresh, &QPushButton::clicked, this, &CPartyDlg::OnRefresh);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "Folder:"));
    row->addWidget(m_folderNameLabel, 1);
    row->addWidget(folder);
    row->addWidget(refresh);
    return row;
}

QHBoxLayout* CPartyDlg::BuildSearchRow() {
    m_filterBox = MakeTextBox(this, QStringLiteral("filtr"));
    m_filterBox->setPlaceholderText(QString::fromUtf8("Szukaj: imię, rasa, profesja"));
    m_filterBox->setClearButtonEnabled(true);
    // The proxy refilters, then ShowState updates the count between "Postaci: N" and "Postaci:
    // shown z all".
    connect(m_filterBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_proxy->setSearchText(text);
        ShowState();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "Szukaj:", m_filterBox));
    row->addWidget(m_filterBox, 1);
    return row;
}

// The table of characters, sorted by name, read-only, one row chosen at a time.
void CPartyDlg::BuildTable() {
    m_model = new PartyTableModel(this);
    m_proxy = new PartyFilterModel(this);
    // The view sees only the proxy. Any row index from the view must pass through mapToSource
    // before m_model is asked for an entry.
    m_proxy->setSourceModel(m_model);
    m_table = Named(new QTableView(this), "tabela");
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(kPartyColumnName, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Rows are one text line high plus 6 pixels, since word wrap is turned off below.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->setWordWrap(false);
    // OnOpen receives a proxy index.
    connect(m_table, &QTableView::activated, this, &CPartyDlg::OnOpen);
}

// The state ("Postaci: 12"), "Generuj NPC…", "Drukuj" and "Zamknij".
QHBoxLayout* CPartyDlg::BuildButtonRow() {
    m_stateLabel = Named(new QLabel(this), "stan");
    static constexpr CommandButton<CPartyDlg> kButtons[] = {
        {"Generuj NPC…", "generujNpc", &CPartyDlg::OnGenerateNpc},
        {"Drukuj", "drukuj", &CPartyDlg::OnPrint},
    };
    std::vector<QPushButton*> buttons = MakeCommandButtons<CPartyDlg>(this, this, kButtons, false);
    QPushButton* close = MakeButton(this, "Zamknij", "zamknij", false);
    // Closing goes through accept, so exec ends with Accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons.push_back(close);
    auto* row = new QHBoxLayout;
    row->addWidget(m_stateLabel, 1);
    for (QPushButton* button : buttons) row->addWidget(button);
    return row;
}

int CPartyDlg::exec() {
    // This runs only while no folder is set. A remembered folder that still exists is loaded
    // before the window shows. Otherwise the folder dialog is queued with a zero timer, so it
    // opens over the visible window.
    if (m_folder.isEmpty()) {
        const QString remembered = Settings::Text(SettingKey::PartyFolder);
        if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
            SetFolder(remembered);
        else
            QTimer::singleShot(0, this, &CPartyDlg::OnFolder);  // once the window shows
    }
    return QDialog::exec();
}

void CPartyDlg::SetFolder(const QString& folder) {
    // Stops watching the previous folder so its changes no longer trigger rescans here.
    if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
    m_folder = QDir::cleanPath(folder);
    // The folder is remembered at once, before any file is read, so the next exec reopens it even
    // if reading fails.
    Settings::Set(SettingKey::PartyFolder, m_folder);
    m_folderNameLabel->setText(QDir::toNativeSeparators(m_folder));
    // The old queue and rows are dropped, so Rescan treats every file in the new folder as new.
    m_pending.clear();
    m_model->clear();
    // Watching starts before the first read, so changes made during loading lead to another
    // rescan.
    m_watcher->addPath(m_folder);
    Rescan();
}

void CPartyDlg::OnFolder() {
    FolderDialogRequest request;
    request.title = QString::fromUtf8("Folder drużyny");
    request.initialFolder = m_folder;
    if (const std::optional<QString> chosen = Services::fileDialogs().existingFolder(this, request))
        SetFolder(*chosen);
}

void CPartyDlg::OnRefresh() {
    if (m_folder.isEmpty()) return;
    if (m_watcher->directories().isEmpty()) m_watcher->addPath(m_folder);  // the folder may be back
    // Rescan runs even if the folder is still missing, so the listing error and the emptied table
    // are shown.
    Rescan();
}

std::string CPartyDlg::PathOf(const std::string& file) const {
    // Joins the folder and the file name as filesystem paths. The file name is relative to
    // m_folder, as PartyFiles lists it.
    return Utf8FromPath(PathFromUtf8(ToPath(m_folder)) / PathFromUtf8(file));
}

// Lists the folder: rows of files that are gone go, files that are new or
// changed since they were read are queued for reading.
void CPartyDlg::Rescan() {
    if (m_folder.isEmpty()) return;
    std::string error;
    const auto files = PartyFiles(ToPath(m_folder), &error);
    // A failed listing keeps its error text for ShowState and is treated as an empty folder, so
    // every shown row is removed.
    m_error = files ? QString() : FromCp(error);
    const std::vector<std::string> listed = files ? *files : std::vector<std::string>();
    const std::unordered_set<std::string> present(listed.begin(), listed.end());

    // The model's file list is copied before the loop, since remove changes the model.
    const std::vector<std::string> shown = m_model->files();
    for (const std::string& file : shown)
        if (!present.count(file)) m_model->remove(file);

    // Files already queued are skipped, so a rescan during reading does not queue them twice.
    const std::unordered_set<std::string> queued(m_pending.begin(), m_pending.end());
    for (const std::string& file : listed) {
        if (queued.count(file)) continue;
        const QFileInfo info(FromPath(PathOf(file)));
        // isCurrent compares the stored time and size with the file's. For example, a file saved
        // again with the same size but a newer time is queued.
        if (!m_model->isCurrent(file, info.lastModified(), info.size())) m_pending.push_back(file);
    }
    // With nothing to read, Loaded is emitted here instead of from ReadSome.
    if (m_pending.empty()) {
        ShowState();
        emit Loaded();
        return;
    }
    // m_stepQueued keeps a single ReadSome chain going; a Rescan during reading only lengthens the
    // queue.
    if (!m_stepQueued) {
        m_stepQueued = true;
        QTimer::singleShot(0, this, &CPartyDlg::ReadSome);
    }
    ShowState();
}

void CPartyDlg::ReadNow(const std::string& file) {
    const std::string path = PathOf(file);
    const QFileInfo info(FromPath(path));
    // A file deleted after it was queued loses its row instead of being read.
    if (!info.exists()) {
        m_model->remove(file);
        return;
    }
    // Time and size first: a change while reading is then read again.
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    m_model->put(ReadPartyEntry(ToPath(m_folder), file), modified, size);
}

void CPartyDlg::ReadSome() {
    // Cleared on entry and set again below only if work remains.
    m_stepQueued = false;
    QElapsedTimer clock;
    clock.start();
    // The clock starts near 0, so at least one file is read per slice. A slow file still finishes,
    // and the loop stops after it once 25 ms have passed.
    while (!m_pending.empty() && clock.elapsed() < kStepMilliseconds) {
        const std::string file = m_pending.front();
        m_pending.pop_front();
        ReadNow(file);
    }
    ShowState();
    if (!m_pending.empty()) {
        m_stepQueued = true;
        // The zero-delay timer lets the window process its events between slices before reading
        // goes on.
        QTimer::singleShot(0, this, &CPartyDlg::ReadSome);
        return;
    }
    // Columns are sized only once the queue is empty, and each is then capped. For example, a
    // 400-pixel error column becomes 240.
    m_table->resizeColumnsToContents();
    for (int c = 0; c < kPartyColumnCount; ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), kMaxColumnWidth));
    emit Loaded();
}

void CPartyDlg::ShowState() {
    QString text;
    if (m_folder.isEmpty()) {
        text = QString::fromUtf8("Wybierz folder z postaciami („Folder…”).");
    } else if (!m_error.isEmpty()) {
        text = m_error;
    } else {
        // all counts the model's rows and shown counts the proxy's rows after filtering. For
        // example, 12 files with 3 matching give "Postaci: 3 z 12".
        const int all = m_model->rowCount();
        const int shown = m_proxy->rowCount();
        text = shown == all ? QString::fromUtf8("Postaci: %1").arg(all)
                            : QString::fromUtf8("Postaci: %1 z %2").arg(shown).arg(all);
        if (!m_pending.empty())
            text += QString::fromUtf8(" (wczytywanie, zostało %1)").arg(m_pending.size());
    }
    m_stateLabel->setText(text);
}

void CPartyDlg::OnOpen(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The proxy index is mapped to the model row, since sorting and filtering change the row
    // order.
    const std::string file = m_model->entry(m_proxy->mapToSource(index).row()).file;
    {
        // The sheet lives only in this block. The file is reread after the sheet closes, so the
        // row shows whatever the sheet saved.
        CSheetDlg sheet(this, &m_options);
        sheet.OpenFile(PathOf(file));
        sheet.exec();
    }
    // ReadNow removes the row if the file no longer exists.
    ReadNow(file);
    ShowState();
}

void CPartyDlg::OnGenerateNpc() {
    // Generated characters are written into the folder, so a folder must be chosen first.
    if (m_folder.isEmpty()) {
        Services::messages().warning(this, QString::fromUtf8("Najpierw wybierz folder drużyny („Folder…”)."));
        return;
    }
    CNpcBatchDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    const NpcBatchRequest request = dlg.Request();

    // The rules and defaults as "&Nowa Postać" takes them: freshly from the options file.
    std::string message;
    // A load failure is only shown, and generation then goes on with whatever the record holds.
    if (!m_options.Load(&message)) Services::messages().plain(this, FromCp(message));

    // The progress maximum is the requested count. The callback ignores its second argument.
    const auto progress =
        MakeProgressDialog(this, "Tworzenie postaci…", "postep", Qt::WindowModal, request.count, "Anuluj");
    progress->setWindowTitle(QStringLiteral("Generuj NPC"));
    const NpcBatchResult result =
        GenerateNpcBatch(request, m_options, ToPath(m_folder), [&progress](int done, int) {
            progress->setValue(done);
            // processEvents keeps the progress dialog and its "Anuluj" button responsive.
            // Returning false asks GenerateNpcBatch to stop.
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        });
    progress->close();

    // Each rule message is shown as its own warning, after the progress dialog has closed.
    for (const RuleMessage& m : result.messages) Services::messages().warning(this, FromCp(m.text));
    if (result.cancelled)
        Services::messages().information(
            this, QString::fromUtf8("Przerwano. Zapisane postaci: %1.").arg(result.files.size()));
    // Lists and queues the new files at once instead of waiting for the watcher's delayed rescan.
    Rescan();
}

void CPartyDlg::OnPrint() {
    std::vector<PartyEntry> rows;
    rows.reserve(static_cast<std::size_t>(m_proxy->rowCount()));
    // Rows are taken in the proxy's order, so the printout follows the current sort and filter.
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        rows.push_back(m_model->entry(m_proxy->mapToSource(m_proxy->index(r, 0)).row()));
    // The title is the folder's last path component, or empty when no folder is set.
    const QString name = m_folder.isEmpty() ? QString() : QFileInfo(m_folder).fileName();
    Services::printer().preview(this, PartySummaryJob(name, rows));
}

}  // namespace tolvek
