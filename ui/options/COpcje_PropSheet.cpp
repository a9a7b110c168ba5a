/*
 * Builds the options dialog: nine pages in a tab widget, and OK and Cancel buttons. CopyFrom hands
 * the record to every page and shows it, and CopyInto collects each page's copy. OnTabChanged lets
 * a tab change happen only after the page being left has taken its boxes, and accept does the same
 * for the visible page. m_current tracks the page whose boxes may hold untaken edits.
 * RunOpcjeSheet ties the steps together: copy in, exec, copy back and save.
 */
#include "ui/options/COpcje_PropSheet.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Opcje.h"
#include "ui/common/Manual.h"
#include "ui/common/TextBridge.h"
#include "ui/options/COpcje_Pp1.h"
#include "ui/options/COpcje_Pp2.h"
#include "ui/options/COpcje_Pp3.h"
#include "ui/options/COpcje_Pp4.h"
#include "ui/options/COpcjeRulePages.h"
#include "ui/services/Services.h"
#include "ui/common/TabOrder.h"

namespace tolvek {

namespace {

inline constexpr const char* kSheetCaption = "Opcje";

}  // namespace

COpcje_PropSheet::COpcje_PropSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("COpcje_PropSheet"));
    setWindowTitle(QString::fromUtf8(kSheetCaption));
    SetHelpSection(this, "opcje");

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setUsesScrollButtons(true);  // one row of tabs; the strip scrolls
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->tabBar()->setExpanding(false);
    // This order is the tab order and the order in which CopyFrom and CopyInto visit the pages.
    // m_current starts at 0, the first tab, which addTab makes current.
    m_pages = {new COpcje_Pp1(m_tabs),         new COpcje_Pp2(m_tabs), new COpcje_Pp3(m_tabs),
               new COpcje_Pp4(m_tabs),         new COpcje_Pp5(m_tabs), new COpcje_Pp6(m_tabs),
               new COpcje_PpOdpRasowe(m_tabs), new COpcje_Pp8(m_tabs), new COpcje_Pp9(m_tabs)};
    for (COpcjePage* page : m_pages) {
        m_tabs->addTab(page, page->Caption());
        OrderTabsByLayout(page);  // Tab follows each page's layout
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, &COpcje_PropSheet::OnTabChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &COpcje_PropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

COpcjePage* COpcje_PropSheet::Page(int index) const {
    // An index outside 0..kPageCount-1 gives nullptr.
    return index >= 0 && index < kPageCount ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void COpcje_PropSheet::CopyFrom(const COpcje& opcje) {
    for (COpcjePage* page : m_pages) {
        page->CopyFrom(opcje);
        // ShowData runs right after each page receives its copy, so every page's boxes match its
        // data before any tab is visited.
        page->ShowData();
    }
}

void COpcje_PropSheet::CopyInto(COpcje& opcje) const {
    // Only what the pages hold is copied here, and no boxes are read, so the visible page must be
    // taken first, as accept does.
    for (const COpcjePage* page : m_pages) page->CopyInto(opcje);
}

void COpcje_PropSheet::OnTabChanged(int index) {
    if (index == m_current) return;
    // Back to the page being left while its boxes are checked, so a bad box is
    // reported with its page on screen.
    {
        // currentChanged arrives after the tab has already switched. Setting m_current back with
        // signals blocked keeps this slot from running again for the step back.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_current);
    }
    // On failure the old page stays shown and m_current stays unchanged, so the clicked tab is not
    // reached.
    if (!m_pages[static_cast<std::size_t>(m_current)]->TakeData()) return;
    {
        const QSignalBlocker quiet(m_tabs);
        // Signals are blocked again so the second switch does not re-enter this slot. m_current
        // moves only after the take has succeeded.
        m_tabs->setCurrentIndex(index);
    }
    m_current = index;
}

void COpcje_PropSheet::accept() {
    // Only the visible page needs taking, because every page left earlier was taken by
    // OnTabChanged.
    if (!m_pages[static_cast<std::size_t>(m_current)]->TakeData()) return;
    QDialog::accept();
}

bool RunOpcjeSheet(COpcje& opcje, QWidget* parent) {
    COpcje_PropSheet sheet(parent);
    sheet.CopyFrom(opcje);
    // Cancel or closing the window returns false without CopyInto, so opcje is left untouched.
    if (sheet.exec() != QDialog::Accepted) return false;
    sheet.CopyInto(opcje);
    std::string error;
    // A failed save is only reported. The function still returns true, because the record in
    // memory already holds the accepted values.
    if (!opcje.Save(&error)) Services::messages().error(parent, FromCp(error));
    return true;
}

}  // namespace tolvek
