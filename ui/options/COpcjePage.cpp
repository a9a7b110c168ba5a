/*
 * Keeps the tab caption and hands showing and taking data to the page's binder.
 */
#include "ui/options/COpcjePage.h"

namespace tolvek {

COpcjePage::COpcjePage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_binder(this), m_caption(caption) {}

void COpcjePage::ShowData() { m_binder.show(); }

bool COpcjePage::TakeData() { return m_binder.take(); }

}  // namespace tolvek
