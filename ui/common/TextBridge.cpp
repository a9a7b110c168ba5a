/*
 * Converts typed text to CP1250 bytes and refuses the whole text when any character has no byte in
 * that code page. It also builds the Polish message that lists such characters, each set apart by
 * a space.
 */
#include "ui/common/TextBridge.h"

#include <QStringList>

#include "core/Cp1250.h"

namespace tolvek {

std::optional<std::string> ToCpChecked(const QString& text, QString* unsupported) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    QString bad;
    // Goes by UCS-4 code points, so a character stored as a surrogate pair is checked and reported
    // as one character.
    for (char32_t cp : text.toUcs4()) {
        const int b = UnicodeToCp1250(cp);
        if (b < 0) {
            const QString ch = QString::fromUcs4(&cp, 1);
            // Each refused character is kept once, in first-seen order: "ДxД" gives "Д".
            if (!bad.contains(ch)) bad += ch;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    // Written on success too, when it is empty.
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

}  // namespace tolvek
