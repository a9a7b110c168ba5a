#pragma once
// The progress dialog of a long piece of work of a window: it shows only when
// the work lasts more than half a second, keeps its bar at the end when full
// (the work closes it), and its cancel button asks the work to stop.
//
//   auto progress = MakeProgressDialog(this, "Rzucam kośćmi…", "postep", Qt::WindowModal);
//   while (!done) {
//       progress->setValue(...);            // 0 … kProgressSteps
//       if (progress->wasCanceled()) break;
//   }

#include <memory>

#include <Qt>

class QProgressDialog;
class QWidget;

namespace tolvek {

// Steps of a bar that shows a fraction of the work.
inline constexpr int kProgressSteps = 1000;

// A progress dialog over window, titled like it, at 0 of maximum.
std::unique_ptr<QProgressDialog> MakeProgressDialog(QWidget* window, const char* utf8Label, const char* name,
                                                    Qt::WindowModality modality, int maximum = kProgressSteps,
                                                    const char* utf8CancelText = "Przerwij");

}  // namespace tolvek
