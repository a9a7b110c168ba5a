#pragma once
// FormBinder: binds the boxes of a window to the fields of a record once, then
// fills every box with show() and reads every box back with take().
//
//   // in the window's constructor (the record outlives the binder):
//   m_binder.setCentreNumbers(true);
//   m_binder.bindInt(m_heightBox, m_player.m_wzrost);
//   m_binder.bindUInt(m_levels1Box, m_form.m_levels1);
//   m_binder.bindFloat(m_szLimitBox, m_zbroja.m_ogr_sz);
//   m_binder.bindText(m_nameBox, m_player.m_imie);
//   m_binder.bindIndex(m_raceCombo, m_form.m_rasa);
//   m_binder.bindCheck(m_drawTraitsCheck, m_drawTraits);
//   m_binder.bindGroup({m_maleRadio, m_femaleRadio}, m_sex);
//   m_binder.show();
//   ...
//   void CSomeDlg::accept() { if (m_binder.take()) QDialog::accept(); }
//
// take() reads the boxes in binding order. The first box that does not hold a
// number of its kind stops it: the user sees the box's message (below) through
// Services::messages(), the box gets the focus with its text selected, and
// take() returns false. Fields bound before that box have been taken already;
// that box's field and the ones after it keep their values.
//
// Number boxes accept blanks around the number. Whole numbers take an optional
// sign and must fit their field (a number beyond it gets a message naming the
// field's range); unsigned numbers refuse a minus sign; fractions are decimal
// numbers with a decimal point or the Polish decimal comma, "0.5" or "0,5" (an
// exponent is allowed). Fractions show with a point, at most six significant
// digits and no trailing zeros: 0.33, 0.5, 1.
// A fraction box whose text is left as show() wrote it keeps the field's exact
// value (a value with more digits than shown is not rounded by take()).
// Texts are CP1250 fields: a text holding characters the code page cannot
// hold stops take() like a malformed number, with UnsupportedCharactersMessage
// (TextBridge.h) naming them, so no window ever saves them changed into '?'.
// Multi-line boxes keep CR LF line ends in the field.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "print/QtText.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tolvek {

// The messages for a malformed number box.
inline constexpr const char* kWholeNumberMessage = "Wpisz liczbę całkowitą.";
inline constexpr const char* kUnsignedNumberMessage = "Wpisz dodatnią liczbę całkowitą.";
inline constexpr const char* kFractionMessage = "Wpisz liczbę.";
// A whole number beyond its box's range: "Wpisz liczbę całkowitą od MIN do MAX."
QString WholeNumberRangeMessage(std::int64_t min, std::int64_t max);
// The range messages of the common fields.
inline constexpr const char* kInt32RangeMessage = "Wpisz liczbę całkowitą od -2147483648 do 2147483647.";
inline constexpr const char* kUInt32RangeMessage = "Wpisz liczbę całkowitą od 0 do 4294967295.";

// The fraction reader the binder uses (numbers are read by BoxWholeNumber and
// BoxDecimalNumber, core/NumberText.h); it shows fractions with FormatFraction
// (print/QtText.h).
std::optional<float> ParseFraction(const QString& text);

// Centres the text of a number box.
void CentreNumberBox(QLineEdit* box);

class FormBinder {
public:
    // owner: the window the messages belong to.
    explicit FormBinder(QWidget* owner);

    // Number boxes bound from now on get their text centred (off at first).
    void setCentreNumbers(bool centre) { m_centreNumbers = centre; }

    // Whole numbers.
    void bindInt(QLineEdit* box, std::int32_t& field);
    void bindInt(QLineEdit* box, std::int16_t& field);
    void bindInt(QLineEdit* box, std::int8_t& field);
    // Unsigned numbers. A signed field is shown and taken as its 32-bit unsigned
    // form (-5 shows as 4294967291).
    void bindUInt(QLineEdit* box, std::uint32_t& field);
    void bindUInt(QLineEdit* box, std::int32_t& field);
    // Fractions.
    void bindFloat(QLineEdit* box, float& field);
    // Texts.
    void bindText(QLineEdit* box, std::string& field);
    void bindText(QPlainTextEdit* box, std::string& field);
    // The text of an (editable) drop-down list, typed or chosen.
    void bindText(QComboBox* box, std::string& field);
    // The position chosen in a list: -1 for none; a value outside the entries
    // shows no selection.
    void bindIndex(QComboBox* box, int& field);
    void bindIndex(QComboBox* box, std::int16_t& field);
    void bindIndex(QComboBox* box, std::int8_t& field);
    // Check boxes: the int form holds 1 or 0 (any value but 0 shows checked).
    void bindCheck(QCheckBox* box, bool& field);
    void bindCheck(QCheckBox* box, int& field);
    // A group of option buttons: the index of the checked one, -1 for none.
    void bindGroup(std::initializer_list<QAbstractButton*> buttons, int& field);
    void bindGroup(const std::vector<QAbstractButton*>& buttons, int& field);

    // Fills every bound box from its field.
    void show() const;
    // Reads every bound box into its field; false at the first malformed box.
    bool take();

    // The box that stopped the last take(), nullptr after a full take.
    QWidget* lastFailure() const { return m_lastFailure; }

private:
    struct Binding {
        QWidget* widget;
        std::function<void()> show;
        std::function<QString()> take;  // empty when taken, else the message
    };
    void Add(QWidget* widget, std::function<void()> show, std::function<QString()> take);
    void PrepareNumberBox(QLineEdit* box) const;
    template <typename T> void BindWhole(QLineEdit* box, T& field);
    template <typename T> void BindPosition(QComboBox* box, T& field);

    QWidget* m_owner;
    bool m_centreNumbers = false;
    std::vector<Binding> m_bindings;
    QWidget* m_lastFailure = nullptr;
};

}  // namespace tolvek
