#include "ui/tools/CTreasureDlg.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "print/TreasurePages.h"
#include "ui/common/Manual.h"
#include "ui/common/TabOrder.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"
#include "ui/widgets/CommandButtons.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ProgressDialog.h"

namespace tolvek {

namespace {

// Pieces of work (a unit of a count or an entry) between two looks at the
// progress dialog.
constexpr std::uint64_t kDrawStep = 10'000;
// Bytes of new lines put into the text box between two looks at the progress dialog.
constexpr std::size_t kFillPiece = 200'000;

// Message boxes show line ends as "\n".
QString ForMessageBox(const std::string& text) {
    QString s = FromCp(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

}  // namespace

CTreasureDlg::CTreasureDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CTreasureDlg"));
    setWindowTitle(QString::fromUtf8("Losowanie skarbów"));
    SetHelpSection(this, "skarby");

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(BuildMenu());
    layout->addWidget(BuildNumbersGroup());
    layout->addLayout(BuildButtonRow());
    m_treasureText = Named(new QPlainTextEdit(this), "skarb");
    m_treasureText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(m_treasureText, 1);
    resize(640, 420);
    OrderTabsByLayout(this);

    m_text.bindText(m_treasureText, m_boxText);
    ShowFields();
}

// Menu "Skarb". "Drukuj" shows Ctrl+P beside it, but no key is bound to any of
// the items.
QMenuBar* CTreasureDlg::BuildMenu() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    QMenu* skarb = m_menuBar->addMenu(QStringLiteral("Skarb"));
    QAction* zapisz = Named(skarb->addAction(QStringLiteral("Zapisz do pliku .txt")), "zapiszAction");
    QAction* drukuj = Named(skarb->addAction(QStringLiteral("Drukuj\tCtrl+P")), "drukujAction");
    skarb->addSeparator();
    Named(skarb->addAction(QStringLiteral("Anuluj")), "anulujAction");  // does nothing
    connect(zapisz, &QAction::triggered, this, &CTreasureDlg::OnSave);
    connect(drukuj, &QAction::triggered, this, &CTreasureDlg::OnPrint);
    return m_menuBar;
}

// The twelve boxes: two rows of three pairs, chance left, amount right, bound
// type by type.
QGroupBox* CTreasureDlg::BuildNumbersGroup() {
    QGroupBox* losowanie = MakeGroupBox(this, "Losowanie", "losowanie");
    auto* grid = new QGridLayout(losowanie);
    for (int t = 0; t < kTreasureTypeCount; ++t) {
        const QChar letter(QLatin1Char(static_cast<char>('A' + t)));
        QLineEdit* szansa = MakeNumberBox(losowanie, QStringLiteral("szansa") + letter, u"0000000");
        QLineEdit* ilosc = MakeNumberBox(losowanie, QStringLiteral("ilosc") + letter, u"0000000");
        auto* label = new QLabel(QString(letter), losowanie);
        label->setObjectName(QStringLiteral("typ") + letter);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('W')) + 8);
        const int row = t / 3;
        const int column = (t % 3) * 4;
        grid->addWidget(szansa, row, column);
        grid->addWidget(label, row, column + 1);
        grid->addWidget(ilosc, row, column + 2);
        if (t % 3 != 2) grid->setColumnMinimumWidth(column + 3, 16);
        m_numbers.bindUInt(szansa, m_state.fields.szansa[t]);
        m_numbers.bindUInt(ilosc, m_state.fields.ilosc[t]);
    }
    return losowanie;
}

QHBoxLayout* CTreasureDlg::BuildButtonRow() {
    static constexpr CommandButton<CTreasureDlg> kButtons[] = {
        {"Losuj", "losuj", &CTreasureDlg::OnDraw},
        {"Drukuj", "drukuj", &CTreasureDlg::OnPrint},
        {"Czyść", "czysc", &CTreasureDlg::OnClear},
        {"Podlicz mieszki\nz kruszcen", "podlicz", &CTreasureDlg::OnCountPurses},
    };
    std::vector<QPushButton*> buttons = MakeCommandButtons<CTreasureDlg>(this, this, kButtons);
    buttons.front()->setDefault(true);  // "Losuj"
    QPushButton* zakoncz = MakeButton(this, "Zakończ", "zakoncz");
    connect(zakoncz, &QPushButton::clicked, this, &QDialog::reject);
    buttons.push_back(zakoncz);
    // Every button is auto-default: Enter presses the button that has the focus,
    // and "Losuj" when a number box has it. The buttons share one height, the
    // two-line one's.
    int height = 0;
    for (QPushButton* b : buttons) height = std::max(height, b->sizeHint().height());
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        b->setMinimumHeight(height);
        row->addWidget(b);
    }
    return row;
}

void CTreasureDlg::SetStartingNumbers(const TreasureSettings& settings) {
    m_state = MakeTreasureState(settings);
    m_boxText.clear();
    ShowFields();
}

void CTreasureDlg::ShowFields() {
    m_numbers.show();
    m_text.show();
    m_treasureText->document()->setModified(false);
}

void CTreasureDlg::OnDraw() {
    // A malformed number has been reported by take(); it and the boxes after it
    // keep their previous numbers and the draw goes ahead with them. The text
    // box is read all the same, so nothing typed into it is thrown away.
    m_numbers.take();
    if (!ReadTextBox()) return;  // text the code page cannot hold: said, nothing drawn
    const TreasureSettings fields = m_state.fields;
    TreasureDraw draw(fields);
    if (draw.Refused()) {
        Services::messages().warning(this, FromCp(*draw.Refusal()));
        return;
    }
    if (!DrawIntoBox(draw)) return;  // cancelled: the treasure stays as it was
    CommitTreasureDraw(m_state, fields, m_boxText, draw);
    m_boxText = m_state.text;
    m_numbers.show();
    m_treasureText->document()->setModified(false);
}

bool CTreasureDlg::ReadTextBox() {
    // Unedited since it was last filled, the box holds the treasure text as it
    // stands; reading a long text back would only cost time. Characters the
    // code page cannot hold are refused by take(), which says so.
    if (!m_treasureText->document()->isModified()) return true;
    if (!m_text.take()) return false;
    m_treasureText->document()->setModified(false);
    return true;
}

bool CTreasureDlg::DrawIntoBox(TreasureDraw& draw) {
    // The progress dialog comes only for work of more than one step: the draw
    // takes the first fifth of the bar, filling the text box the rest.
    constexpr double kDrawShare = 0.2;
    std::unique_ptr<QProgressDialog> progress;
    auto goOn = [&](double fraction) {
        if (!progress) {
            progress = MakeProgressDialog(this, "Losuję skarb…", "postep", Qt::WindowModal);
        }
        progress->setValue(static_cast<int>(fraction * kProgressSteps));
        return !progress->wasCanceled();
    };

    while (!draw.Step(kDrawStep))
        if (!goOn(kDrawShare * draw.Progress())) return false;
    return AppendToBox(draw.Text(), [&](double filled) { return goOn(kDrawShare + (1.0 - kDrawShare) * filled); });
}

bool CTreasureDlg::AppendToBox(std::string_view lines, const std::function<bool(double filled)>& goOn) {
    // The new lines go at the end of the box, a piece at a time; the box is not
    // filled afresh. A cancel takes them out again. The undo history would hold a
    // second copy of every piece, so it is dropped.
    QTextDocument* document = m_treasureText->document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    std::size_t done = 0;
    while (done < lines.size()) {
        std::size_t end = std::min(lines.size(), done + kFillPiece);
        end = lines.find('\n', end - 1);
        end = end == std::string_view::npos ? lines.size() : end + 1;
        cursor.insertText(FromCp(TreasureTextToBox(lines.substr(done, end - done))));
        done = end;
        if (done < lines.size() && !goOn(static_cast<double>(done) / static_cast<double>(lines.size()))) {
            cursor.setPosition(start);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            document->setUndoRedoEnabled(true);
            return false;
        }
    }
    document->setUndoRedoEnabled(true);
    return true;
}

void CTreasureDlg::OnClear() {
    ClearTreasure(m_state);
    m_boxText.clear();
    ShowFields();
}

void CTreasureDlg::OnCountPurses() {
    const TreasureSummary summary = SummarizeCoinPurses(m_state.purses);
    Services::messages().plain(this, ForMessageBox(summary.text),
                               summary.anyPurses ? Modality::Window : Modality::System);
}

void CTreasureDlg::OnSave() {
    // The treasure as the box shows it, edits typed since the last draw
    // included; offered as "Skarb", in CP1250 (CR LF) or in UTF-8 (LF).
    if (!ReadTextBox()) return;
    int kind = 0;
    FileDialogRequest request;
    request.filters = ParseFileFilter(FromCp(kTreasureSaveFilter));
    request.filters.push_back(Utf8TextFilter());
    request.defaultExtension = FromCp(kTreasureSaveExtension);
    request.initialName = QStringLiteral("Skarb");
    request.confirmOverwrite = true;
    request.chosenFilter = &kind;
    const std::optional<QString> path = Services::fileDialogs().saveFileName(this, request);
    if (!path) return;
    const bool utf8 = request.filters[static_cast<std::size_t>(kind)] == Utf8TextFilter();
    const std::string bytes = utf8 ? Cp1250ToUtf8(TreasureTextToBox(m_boxText)) : m_boxText;
    if (const auto error = SaveTreasureText(ToPath(*path), bytes))
        Services::messages().warning(this, FromCp(*error));
}

void CTreasureDlg::OnPrint() {
    // The treasure as the box shows it, typed edits included; no file is written.
    const QString text = m_treasureText->toPlainText();
    if (text.isEmpty() &&
        !Services::messages().askYesNo(this, FromCp(kTreasureEmptyPrintQuestion), MessageIcon::Warning))
        return;
    // Laying out and drawing a long treasure takes a while: a progress dialog
    // comes up after a moment and keeps the program answering. The preview may
    // draw the job again later (another page setup), so the job owns the dialog.
    auto progress = std::make_shared<std::unique_ptr<QProgressDialog>>();
    const PrintJob job = TreasurePrintJob(text, [this, progress](double done) {
        std::unique_ptr<QProgressDialog>& dialog = *progress;
        if (done >= 1.0) {
            dialog.reset();
            return true;
        }
        if (!dialog) {
            dialog = MakeProgressDialog(this, "Przygotowuję wydruk skarbu…", "postepWydruku", Qt::ApplicationModal);
        }
        dialog->setValue(static_cast<int>(done * kProgressSteps));
        if (!dialog->wasCanceled()) return true;
        dialog.reset();  // the preview keeps the pages drawn so far
        return false;
    });
    Services::printer().preview(this, job);
}

}  // namespace tolvek
