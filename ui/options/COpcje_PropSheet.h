#pragma once
// COpcje_PropSheet: the options sheet ("Opcje"), nine pages in one row of
// scrolling tabs, with OK and Cancel. The pages hold copies of the record:
//
//   COpcje_PropSheet sheet(parent);
//   sheet.CopyFrom(opcje);                       // record -> pages -> boxes
//   if (sheet.exec() == QDialog::Accepted) sheet.CopyInto(opcje);
//
// Leaving a page, or OK, takes the visible page's boxes into the page; a bad
// box is reported and the sheet stays on it. Pages never opened write back
// what they received.
//
// RunOpcjeSheet does the whole exchange for the "Opcje" command once the record
// has been reloaded.

#include <array>

#include <QDialog>

class QTabWidget;

namespace tolvek {

class COpcje;
class COpcjePage;

class COpcje_PropSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 9;

    explicit COpcje_PropSheet(QWidget* parent = nullptr);

    void CopyFrom(const COpcje& opcje);
    void CopyInto(COpcje& opcje) const;

    COpcjePage* Page(int index) const;
    QTabWidget* Tabs() const { return m_tabs; }

    void accept() override;

private:
    void OnTabChanged(int index);

    QTabWidget* m_tabs = nullptr;
    std::array<COpcjePage*, kPageCount> m_pages{};
    int m_current = 0;
};

// Copies the record into a new sheet and runs it; on OK copies the pages back
// and saves the options file, showing Save's message when that fails. Cancel
// leaves the record as it was. True on OK.
bool RunOpcjeSheet(COpcje& opcje, QWidget* parent);

}  // namespace tolvek
