#pragma once
// The fight's recovery copies in the data folder, for the window's and the
// document's tests: their names, sorted, and their removal.

#include <filesystem>
#include <system_error>

#include <QString>
#include <QStringList>

#include "tools/EncounterRecovery.h"
#include "ui/common/TextBridge.h"
#include "ui/encounter/EncounterDocument.h"

namespace tolvek::test {

inline std::filesystem::path RecoveryCopiesFolder() {
    return std::filesystem::path(ToPath(EncounterDocument::RecoveryFolder()));
}

inline QStringList RecoveryCopies() {
    QStringList names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(RecoveryCopiesFolder(), ec))
        if (IsRecoveryFileName(entry.path().filename().string()))
            names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

inline void RemoveRecoveryCopies() {
    for (const QString& name : RecoveryCopies())
        std::filesystem::remove_all(RecoveryCopiesFolder() / name.toStdString());
}

}  // namespace tolvek::test
