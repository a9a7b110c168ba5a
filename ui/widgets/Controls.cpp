/*
 * Builds the shared controls, each parented to the given widget and given its objectName through
 * Named. Texts are converted from UTF-8, and list entries from CP1250 through FromCp.
 * MakeDialogButtons connects OK to accept() and cancel to reject(), then lays both in a new row
 * according to the style.
 */
#include "ui/widgets/Controls.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tolvek {

namespace {

constexpr int kVisibleComboEntries = 20;
// Pixels added to the rows of a list box: its frame margins and the view's own.
constexpr int kListBoxMargin = 4;

}  // namespace

QPushButton* MakeButton(QWidget* parent, const char* utf8Text, const char* name, bool autoDefault) {
    auto* button = Named(new QPushButton(QString::fromUtf8(utf8Text), parent), name);
    // autoDefault is only ever switched off here; otherwise Qt's own setting stays.
    if (!autoDefault) button->setAutoDefault(false);
    return button;
}

QComboBox* MakeComboBox(QWidget* parent, const char* name, bool editable) {
    auto* list = Named(new QComboBox(parent), name);
    list->setMaxVisibleItems(kVisibleComboEntries);
    if (editable) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes an entry
    }
    return list;
}

QLabel* MakeLabel(QWidget* parent, const char* utf8Text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(utf8Text), parent);
    if (buddy != nullptr) label->setBuddy(buddy);
    return label;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* utf8Title, const char* name) {
    return Named(new QGroupBox(QString::fromUtf8(utf8Title), parent), name);
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* utf8Text, const char* name) {
    return Named(new QRadioButton(QString::fromUtf8(utf8Text), parent), name);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* utf8Text, const char* name) {
    return Named(new QCheckBox(QString::fromUtf8(utf8Text), parent), name);
}

QListWidget* MakeListBox(QWidget* parent, const char* name, int visibleRows) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (visibleRows > 0)
        list->setFixedHeight(list->fontMetrics().height() * visibleRows + 2 * list->frameWidth() + kListBoxMargin);
    return list;
}

void FillListBox(QListWidget* list, const std::vector<std::string>& cp1250Entries) {
    // Clearing first makes the new texts replace the old entries rather than add to them.
    list->clear();
    for (const std::string& entry : cp1250Entries) list->addItem(FromCp(entry));
}

DialogButtons MakeDialogButtons(QDialog* dialog, QBoxLayout* layout, const DialogButtonsStyle& style) {
    DialogButtons buttons;
    buttons.ok = MakeButton(dialog, "OK", "ok", style.okIsDefault);
    // Cancel takes the same autoDefault as OK, so when okIsDefault is false neither button is
    // autoDefault and Enter presses only a focused button.
    buttons.cancel = MakeButton(dialog, style.cancelText, style.cancelName, style.okIsDefault);
    if (style.okIsDefault) buttons.ok->setDefault(true);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);  // the layout owns the row from here
    // AtRight puts the stretch before both buttons; Apart puts it between them.
    if (style.placement == DialogButtonsStyle::Placement::AtRight) row->addStretch(1);
    row->addWidget(buttons.ok);
    if (style.placement == DialogButtonsStyle::Placement::Apart) row->addStretch(1);
    row->addWidget(buttons.cancel);
    return buttons;
}

}  // namespace tolvek
