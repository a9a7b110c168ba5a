#include "ui/common/TextBridge.h"

#include <QStringList>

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

std::optional<std::string> ToCpChecked(const QString& text, QString* unsupported) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    QString bad;
    for (char32_t cp : text.toUcs4()) {
        const int b = UnicodeToCp1250(cp);
        if (b < 0) {
            const QString ch = QString::fromUcs4(&cp, 1);
            if (!bad.contains(ch)) bad += ch;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    if (unsupported) *unsupported = bad;
    if (!bad.isEmpty()) return std::nullopt;
    return out;
}

QString UnsupportedCharactersMessage(const QString& characters) {
    QStringList shown;
    for (char32_t cp : characters.toUcs4()) shown << QString::fromUcs4(&cp, 1);
    return QString::fromUtf8("Tekst zawiera znaki spoza strony kodowej 1250, których pliki programu nie "
                             "przechowają: ") +
           shown.join(QLatin1Char(' ')) + QString::fromUtf8("\nUsuń je albo zastąp innymi.");
}

// The rule layers' paths are UTF-8 on every system (Windows' file layer turns
// them into UTF-16); QFile::encodeName would give Windows' ANSI code page.
std::string ToPath(const QString& path) { return path.toUtf8().toStdString(); }

QString FromPath(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace tolvek
