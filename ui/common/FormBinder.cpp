/*
 * Each binding keeps two closures: one writes the field into its widget, the other reads the
 * widget back and returns an empty text or a message. The bind methods only append these pairs.
 * show() runs every writer. take() runs the readers in binding order and stops at the first
 * message, which it shows, records in m_lastFailure and uses to focus that widget. The closures
 * hold references to the widget and to the field, so both must outlive the binder's use.
 */
#include "ui/common/FormBinder.h"

#include <limits>
#include <utility>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/NumberText.h"
#include "ui/common/TextBridge.h"
#include "ui/services/Services.h"

namespace tolvek {

namespace {

// A typed text into a CP1250 field; the message, with the field unchanged,
// when the text holds characters the code page cannot hold.
QString TakeText(const QString& text, std::string& field) {
    // The field is assigned only when every character fits CP1250; on failure it keeps its old
    // value.
    QString unsupported;
    std::optional<std::string> cp = ToCpChecked(text, &unsupported);
    if (!cp) return UnsupportedCharactersMessage(unsupported);
    field = std::move(*cp);
    return {};
}

std::string ToCrLf(const std::string& cp) {
    std::string out;
    out.reserve(cp.size());
    for (char c : cp) {
        // Each LF gets a CR before it and each CR already present is dropped, so "a\r\nb" and
        // "a\nb" both become "a\r\nb", and a lone CR vanishes.
        if (c == '\n') out.push_back('\r');
        if (c != '\r') out.push_back(c);
    }
    return out;
}

QString FromCrLf(const std::string& text) {
    QString s = FromCp(text);
    // Only CR LF pairs are joined; a lone CR stays in the text.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

void SetCheckedGroup(const std::vector<QAbstractButton*>& buttons, int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QAbstractButton* b = buttons[i];
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);  // lets the whole group be cleared for -1
        // An index of -1, or any index past the last button, leaves every button unchecked.
        b->setChecked(static_cast<int>(i) == index);
        b->setAutoExclusive(exclusive);
    }
}

}  // namespace

namespace {

// A whole number read from a box: nothing when malformed; the value, which may
// lie outside the field's range.
std::optional<std::int64_t> ReadWhole(const QString& text, bool allowMinus) {
    // Only ASCII digits, signs and blanks matter: anything else reads as '?'.
    return BoxWholeNumber(text.toLatin1().toStdString(), allowMinus ? BoxSign::Minus : BoxSign::Plus);
}

// The message for a box's text, empty when it holds a whole number in min..max.
QString CheckWhole(const std::optional<std::int64_t>& value, std::int64_t min, std::int64_t max,
                   const char* malformed) {
    // A malformed text is reported before the range; for an int8 field, "300" reads as 300 and
    // gets "Wpisz liczbę całkowitą od -128 do 127."
    if (!value) return QString::fromUtf8(malformed);
    if (*value < min || *value > max) return WholeNumberRangeMessage(min, max);
    return {};
}

}  // namespace

QString WholeNumberRangeMessage(std::int64_t min, std::int64_t max) {
    return QString::fromUtf8("Wpisz liczbę całkowitą od %1 do %2.").arg(min).arg(max);
}

std::optional<float> ParseFraction(const QString& text) {
    // Only ASCII digits, signs, marks and blanks matter: anything else reads as '?'.
    return BoxDecimalNumber(text.toLatin1().toStdString());
}

void CentreNumberBox(QLineEdit* box) { box->setAlignment(Qt::AlignCenter); }

FormBinder::FormBinder(QWidget* owner) : m_owner(owner) {}

void FormBinder::Add(QWidget* widget, std::function<void()> show, std::function<QString()> take) {
    m_bindings.push_back({widget, std::move(show), std::move(take)});
}

void FormBinder::PrepareNumberBox(QLineEdit* box) const {
    if (m_centreNumbers) CentreNumberBox(box);
}

template <typename T>
void FormBinder::BindWhole(QLineEdit* box, T& field) {
    PrepareNumberBox(box);
    // Widening to int64 lets one show closure serve int8, int16 and int32 fields.
    Add(box, [box, &field] { box->setText(QString::number(static_cast<std::int64_t>(field))); },
        [box, &field]() -> QString {
            const auto v = ReadWhole(box->text(), true);
            // The value is read as int64 and checked against T's limits before the narrowing cast
            // below, so it cannot wrap.
            QString message = CheckWhole(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                         kWholeNumberMessage);
            if (message.isEmpty()) field = static_cast<T>(*v);
            return message;
        });
}

void FormBinder::bindInt(QLineEdit* box, std::int32_t& field) { BindWhole(box, field); }
void FormBinder::bindInt(QLineEdit* box, std::int16_t& field) { BindWhole(box, field); }
void FormBinder::bindInt(QLineEdit* box, std::int8_t& field) { BindWhole(box, field); }

void FormBinder::bindUInt(QLineEdit* box, std::uint32_t& field) {
    PrepareNumberBox(box);
    Add(box, [box, &field] { box->setText(QString::number(field)); },
        [box, &field]() -> QString {
            // false here makes a leading minus malformed.
            const auto v = ReadWhole(box->text(), false);
            QString message = CheckWhole(v, 0, std::numeric_limits<std::uint32_t>::max(), kUnsignedNumberMessage);
            if (message.isEmpty()) field = static_cast<std::uint32_t>(*v);
            return message;
        });
}

void FormBinder::bindUInt(QLineEdit* box, std::int32_t& field) {
    PrepareNumberBox(box);
    Add(box, [box, &field] { box->setText(QString::number(static_cast<std::uint32_t>(field))); },
        [box, &field]() -> QString {
            const auto v = ReadWhole(box->text(), false);
            QString message = CheckWhole(v, 0, std::numeric_limits<std::uint32_t>::max(), kUnsignedNumberMessage);
            // Typed 4294967291 is stored back as -5, the reverse of how the field is shown.
            if (message.isEmpty()) field = static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
            return message;
        });
}

void FormBinder::bindFloat(QLineEdit* box, float& field) {
    PrepareNumberBox(box);
    Add(box, [box, &field] { box->setText(FormatFraction(field)); },
        [box, &field]() -> QString {
            // A box still showing the field's own (rounded) text keeps the exact
            // value, so OK without changes never alters a stored fraction.
            if (box->text() == FormatFraction(field)) return {};
            const auto v = ParseFraction(box->text());
            // No range check: the field takes whatever float the parser returns.
            if (!v) return QString::fromUtf8(kFractionMessage);
            field = *v;
            return {};
        });
}

void FormBinder::bindText(QLineEdit* box, std::string& field) {
    Add(box, [box, &field] { box->setText(FromCp(field)); },
        [box, &field] { return TakeText(box->text(), field); });
}

void FormBinder::bindText(QPlainTextEdit* box, std::string& field) {
    Add(box, [box, &field] { box->setPlainText(FromCrLf(field)); },
        [box, &field] {
            std::string cp;
            QString message = TakeText(box->toPlainText(), cp);
            // The field changes only after the text passes, and it is stored with CR LF line ends.
            if (message.isEmpty()) field = ToCrLf(cp);
            return message;
        });
}

void FormBinder::bindText(QComboBox* box, std::string& field) {
    Add(box, [box, &field] { box->setCurrentText(FromCp(field)); },
        [box, &field] { return TakeText(box->currentText(), field); });
}

template <typename T>
void FormBinder::BindPosition(QComboBox* box, T& field) {
    Add(box,
        [box, &field] {
            const int v = static_cast<int>(field);
            box->setCurrentIndex(v >= 0 && v < box->count() ? v : -1);
        },
        [box, &field]() -> QString {
            // Never fails; when nothing is selected, -1 is stored.
            field = static_cast<T>(box->currentIndex());
            return {};
        });
}

void FormBinder::bindIndex(QComboBox* box, int& field) { BindPosition(box, field); }
void FormBinder::bindIndex(QComboBox* box, std::int16_t& field) { BindPosition(box, field); }
void FormBinder::bindIndex(QComboBox* box, std::int8_t& field) { BindPosition(box, field); }

void FormBinder::bindCheck(QCheckBox* box, bool& field) {
    Add(box, [box, &field] { box->setChecked(field); },
        [box, &field]() -> QString {
            field = box->isChecked();
            return {};
        });
}

void FormBinder::bindCheck(QCheckBox* box, int& field) {
    Add(box, [box, &field] { box->setChecked(field != 0); },
        [box, &field]() -> QString {
            // Any non-zero value read in by show() comes back as 1.
            field = box->isChecked() ? 1 : 0;
            return {};
        });
}

void FormBinder::bindGroup(std::initializer_list<QAbstractButton*> buttons, int& field) {
    bindGroup(std::vector<QAbstractButton*>(buttons), field);
}

void FormBinder::bindGroup(const std::vector<QAbstractButton*>& buttons, int& field) {
    // The buttons are copied into the closures. An empty group gets a null widget, which take()
    // skips when it moves the focus.
    Add(buttons.empty() ? nullptr : buttons.front(), [buttons, &field] { SetCheckedGroup(buttons, field); },
        [buttons, &field]() -> QString {
            // The first checked button wins; -1 when none is checked.
            field = -1;
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked()) {
                    field = static_cast<int>(i);
                    break;
                }
            return {};
        });
}

void FormBinder::show() const {
    for (const Binding& b : m_bindings) b.show();
}

bool FormBinder::take() {
    // Cleared on every call, so lastFailure() describes only the latest take().
    m_lastFailure = nullptr;
    for (const Binding& b : m_bindings) {
        if (const QString message = b.take(); !message.isEmpty()) {
            m_lastFailure = b.widget;
            // The message comes before the focus moves, so the box is selected once the message is
            // gone.
            Services::messages().show(m_owner, {message, MessageIcon::Warning});
            if (b.widget) {
                b.widget->setFocus(Qt::OtherFocusReason);
                // Only one-line boxes get their text selected; other widgets just take the focus.
                if (auto* line = qobject_cast<QLineEdit*>(b.widget)) line->selectAll();
            }
            return false;
        }
    }
    return true;
}

}  // namespace tolvek
