#pragma once
// The small controls every window builds, made one way: named for the tests
// that drive them, owned by their parent, texts given as UTF-8.
//
//   auto* zapisz = MakeButton(this, "Zapisz", "zapisz");
//   auto* rasa = MakeComboBox(this, "rasa");
//   AddComboEntries(rasa, Races(), kRaceCount, [](const RaceInfo& r) { return r.name; });
//   layout->addWidget(MakeLabel(this, "Rasa:", rasa));
//   MakeDialogButtons(this, layout, {.cancelText = "Anuluj", .cancelName = "anuluj"});
//
// Number boxes are made by MakeNumberBox (ui/widgets/NumberBoxes.h, included here),
// text boxes by MakeTextBox and MakeDisplayBox (ui/widgets/TextBoxes.h).

#include <cstddef>
#include <string>
#include <vector>

#include <QComboBox>
#include <QString>

#include "ui/common/TextBridge.h"
#include "ui/widgets/NumberBoxes.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tolvek {

// Gives widget its objectName (Latin-1) and hands it back.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A push button. A window whose Enter key must not press a button unasked
// (no default button) passes autoDefault false.
QPushButton* MakeButton(QWidget* parent, const char* utf8Text, const char* name, bool autoDefault = true);

// A drop-down list showing up to 20 entries. An editable one keeps typed text
// out of its entries.
QComboBox* MakeComboBox(QWidget* parent, const char* name, bool editable = false);

// The first `count` entries of a table, each shown by textOf (a CP1250 text).
template <typename Table, typename TextOf>
void AddComboEntries(QComboBox* list, const Table& table, std::size_t count, TextOf textOf) {
    for (std::size_t i = 0; i < count; ++i) list->addItem(FromCp(textOf(table[i])));
}

// The entries textOf(0) … textOf(count - 1), each a CP1250 text.
template <typename TextOf>
void AddComboTexts(QComboBox* list, int count, TextOf textOf) {
    for (int i = 0; i < count; ++i) list->addItem(FromCp(textOf(i)));
}

// A label; with a buddy, its "&" shortcut focuses the buddy.
QLabel* MakeLabel(QWidget* parent, const char* utf8Text, QWidget* buddy = nullptr);

// A titled frame around a group of controls.
QGroupBox* MakeGroupBox(QWidget* parent, const char* utf8Title, const char* name);
QRadioButton* MakeRadioButton(QWidget* parent, const char* utf8Text, const char* name);
QCheckBox* MakeCheckBox(QWidget* parent, const char* utf8Text, const char* name);

// A one-choice list box; with visibleRows > 0 its height shows that many rows.
QListWidget* MakeListBox(QWidget* parent, const char* name, int visibleRows = 0);
// Replaces the entries with the CP1250 texts.
void FillListBox(QListWidget* list, const std::vector<std::string>& cp1250Entries);

// The OK and cancel buttons at the foot of a dialog. OK calls the dialog's
// accept() (virtual, so a dialog's own check of its boxes runs), cancel its
// reject().
struct DialogButtonsStyle {
    const char* cancelText = "Cancel";
    const char* cancelName = "cancel";
    // Apart: OK at the left, cancel at the right; AtRight: both at the right.
    enum class Placement { Apart, AtRight } placement = Placement::Apart;
    // OK is the default button (Enter in a box presses it); without it no
    // button is, and Enter presses only a focused button.
    bool okIsDefault = true;
};
struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
// Adds the row of the two buttons at the end of `layout`.
DialogButtons MakeDialogButtons(QDialog* dialog, QBoxLayout* layout, const DialogButtonsStyle& style = {});

}  // namespace tolvek
