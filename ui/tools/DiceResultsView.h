#pragma once
// DiceResultsView: the dice roller's results box. A read-only text box that only
// ever grows at its end, built to stay quick with millions of entries.
//
// The results text is one long line ("42 | 7 | 93 | "). One paragraph of many
// megabytes is laid out slowly, so the view breaks it into paragraphs of about
// kResultsLineLength characters, always right after an entry; each paragraph
// still wraps at the box's width, after a "| " (the blank before each bar is a
// no-break space on screen). Those breaks and blanks belong to the view only:
// copying a selection gives the results text itself.
//
//   view->appendEntries(press.Step());   // CP1250 entries, "N | " each
//   view->clearEntries();                // "Czyść"
//   QString text = view->resultsText();  // the whole text, as copied

#include <cstddef>
#include <string_view>

#include <QPlainTextEdit>

namespace tolvek {

class DiceResultsView : public QPlainTextEdit {
    Q_OBJECT
public:
    // A paragraph of the view ends after the entry that takes it to this length.
    static constexpr qsizetype kResultsLineLength = 4000;

    explicit DiceResultsView(QWidget* parent = nullptr);

    // Adds entries (CP1250, each "N | ") at the end and scrolls to them.
    void appendEntries(std::string_view entries);
    void clearEntries();

    // The whole results text without the view's paragraph breaks.
    QString resultsText() const;

    // Paragraphs the text is shown in (at least 1).
    int paragraphCount() const;

protected:
    // Copying and dragging take the selection without the view's paragraph breaks.
    QMimeData* createMimeDataFromSelection() const override;

private:
    qsizetype m_lineLength = 0;  // characters in the last paragraph
};

}  // namespace tolvek
