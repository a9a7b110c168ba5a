#include "ui/tools/DiceResultsView.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/common/TextBridge.h"

namespace tolvek {

namespace {

// The paragraph separator QTextCursor::selectedText() uses, and the one
// toPlainText() gives.
constexpr QChar kParagraphSeparator(0x2029);

// The blank before each bar is shown as a no-break space, so that a wrapped line
// breaks after "| " and never starts with the bar.
constexpr QChar kNoBreakSpace(0x00A0);

QString ForView(std::string_view entries) {
    QString text = FromCp(entries);
    text.replace(QStringLiteral(" |"), QString(kNoBreakSpace) + QLatin1Char('|'));
    return text;
}

// The results text as it is: no paragraph breaks, plain blanks.
QString FromView(QString text) {
    text.remove(kParagraphSeparator);
    text.remove(QLatin1Char('\n'));
    text.replace(kNoBreakSpace, QLatin1Char(' '));
    return text;
}

}  // namespace

DiceResultsView::DiceResultsView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);  // the text only grows; an undo record would double it
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    // Read-only text boxes still let the user select and copy.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void DiceResultsView::appendEntries(std::string_view entries) {
    if (entries.empty()) return;
    // Entries end in "| " (digits never hold one): a paragraph ends after the
    // entry that brings it to kResultsLineLength characters.
    QString text;
    text.reserve(static_cast<qsizetype>(entries.size() + entries.size() / kResultsLineLength + 1));
    std::size_t pos = 0;
    while (pos < entries.size()) {
        const std::size_t room =
            m_lineLength < kResultsLineLength ? static_cast<std::size_t>(kResultsLineLength - m_lineLength) : 0;
        const std::size_t bar = entries.find("| ", pos + (room >= 2 ? room - 2 : 0));
        if (bar == std::string_view::npos) {
            text += ForView(entries.substr(pos));
            m_lineLength += static_cast<qsizetype>(entries.size() - pos);
            break;
        }
        text += ForView(entries.substr(pos, bar + 2 - pos));
        text += QLatin1Char('\n');
        m_lineLength = 0;
        pos = bar + 2;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void DiceResultsView::clearEntries() {
    clear();
    m_lineLength = 0;
}

QString DiceResultsView::resultsText() const { return FromView(toPlainText()); }

int DiceResultsView::paragraphCount() const { return document()->blockCount(); }

QMimeData* DiceResultsView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(FromView(textCursor().selectedText()));
    return data;
}

}  // namespace tolvek
