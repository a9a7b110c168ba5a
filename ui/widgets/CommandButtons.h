#pragma once
// Buttons that run the commands of their window, made from a table:
//
//   constexpr CommandButton<CDiceDlg> kStatistics[] = {
//       {"Średnia", "srednia", &CDiceDlg::OnAverage}, {"Suma", "suma", &CDiceDlg::OnSum}};
//   for (QPushButton* button : MakeCommandButtons<CDiceDlg>(this, this, kStatistics)) row->addWidget(button);
//
// The caller lays the buttons out.

#include <span>
#include <vector>

#include <QPushButton>

#include "ui/widgets/Controls.h"

namespace tolvek {

template <typename Window>
struct CommandButton {
    const char* utf8Text;
    const char* name;
    void (Window::*handler)();
};

// The buttons of the table in its order, children of parent, each pressing
// calling its handler on window. autoDefault as for MakeButton.
template <typename Window>
std::vector<QPushButton*> MakeCommandButtons(Window* window, QWidget* parent,
                                             std::span<const CommandButton<Window>> table, bool autoDefault = true) {
    std::vector<QPushButton*> buttons;
    buttons.reserve(table.size());
    for (const CommandButton<Window>& entry : table) {
        QPushButton* button = MakeButton(parent, entry.utf8Text, entry.name, autoDefault);
        QObject::connect(button, &QPushButton::clicked, window,
                         [window, handler = entry.handler] { (window->*handler)(); });
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace tolvek
