#pragma once
// Helpers for driving windows in GUI tests (run offscreen).
//
// Modal dialogs: queue what to do with the next one before the code under test
// calls exec(), then run that code; the action runs once the dialog is up.
//
//   WhenModalShown([](QWidget* dialog) {
//       TypeInto(dialog, "poziom1", "2");
//       ClickButton(dialog, "OK");        // objectName or visible text (without '&')
//   });
//   sheet.onLevelUp();                    // calls exec(); returns after the click
//
// A dialog that never shows fails the test after the timeout. Actions chain: an
// action may itself call WhenModalShown for a dialog that its click opens.
// Nothing modal may stay up unattended: the dialog still open after its action
// (an assertion that ended the action early, a button that did not close it), a
// dialog that opens with no action waiting for it, or one that shows only after
// the wait ran out is closed after the timeout, with a test failure, so that
// the exec() that shows it returns and the test goes on.
//
// Screenshots: SaveScreenshot(widget, "/tmp/window.png") grabs the widget (its
// menu bar included) into a PNG, so you can look at a window as a user would.

#include <functional>
#include <ostream>

#include <QDialogButtonBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/TextSearch.h"  // Holds

class QAbstractButton;
class QAction;

// Test failures show Qt texts (and lists of them) as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tolvek::test {

// A Qt text from a UTF-8 literal: U("Postać").
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The modal widget on top, or nullptr.
QWidget* ActiveModal();

// Runs action with the next modal widget that becomes active (one that is not
// the active modal widget at the time of this call, nor one that another
// action has taken). Fails the test when none shows within timeoutMs; closes,
// with a failure, a modal widget left up unattended for timeoutMs (above).
void WhenModalShown(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

// The child with that objectName, or nullptr (with a test failure).
template <typename T>
T* FindChild(QWidget* root, const QString& objectName) {
    T* child = root ? root->findChild<T*>(objectName) : nullptr;
    if (!child) ADD_FAILURE() << "no child named " << objectName.toStdString();
    return child;
}

// The button whose objectName, or text without '&', is nameOrText; nullptr (and a
// test failure) when there is none.
QAbstractButton* FindButton(QWidget* root, const QString& nameOrText);
// Clicks it (a left mouse click); false when it is missing or disabled.
bool ClickButton(QWidget* root, const QString& nameOrText);
// Clicks a standard button of a QDialogButtonBox inside root.
bool ClickStandardButton(QWidget* root, QDialogButtonBox::StandardButton which);

// The text the QLineEdit or QPlainTextEdit named objectName shows; an empty
// text (and a test failure) when there is no such box.
QString BoxText(QWidget* root, const QString& objectName);

// Replaces the text of the QLineEdit (or editable QComboBox) named objectName.
bool TypeInto(QWidget* root, const QString& objectName, const QString& text);

// The action with that text (with or without '&'), searched through every menu
// of root; nullptr (and a test failure) when there is none.
QAction* FindAction(QWidget* root, const QString& text);

// The Tab order of first's window as the user meets it: the objectNames of
// the controls that get the focus by pressing Tab, from first on, until the
// focus comes back to first (an unnamed control shows as its nearest named
// parent). The window must be shown.
QStringList TabChain(QWidget* first);

// Grabs the widget into a PNG file; false when it cannot be written.
bool SaveScreenshot(QWidget* widget, const QString& pngPath);

// The objectNames the keyboard focus visits in start's window: start itself,
// then the focus after each of `presses` presses of Tab. A widget without a
// name of its own (a drop-down list's line edit) counts as its nearest named parent.
QStringList TabOrder(QWidget* start, int presses);

}  // namespace tolvek::test
