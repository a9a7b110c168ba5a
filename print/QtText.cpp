#include "print/QtText.h"

#include <QList>

#include "core/Cp1250.h"

namespace tolvek {

QString FromCp(std::string_view cp1250) {
    const std::string utf8 = Cp1250ToUtf8(cp1250);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t cp : text.toUcs4()) {
        const int b = UnicodeToCp1250(cp);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

// The rule layers' paths are UTF-8 on every system (Windows' file layer turns
// them into UTF-16); QFile::encodeName would give Windows' ANSI code page.
std::string ToPath(const QString& path) { return path.toUtf8().toStdString(); }

QString FromPath(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

QString FormatFraction(float value) { return QString::number(static_cast<double>(value), 'g', 6); }

}  // namespace tolvek
