#pragma once
// One application object of type App (QApplication for windows, QGuiApplication
// for painting alone) for the whole run of a benchmark program, on the offscreen
// platform.

#include <QByteArray>
#include <QtGlobal>

namespace tolvek::bench {

template <typename App>
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "tolvek-bench";
    static char* argv[] = {name, nullptr};
    static App* app = [] {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        return new App(argc, argv);
    }();
    (void)app;
}

}  // namespace tolvek::bench
