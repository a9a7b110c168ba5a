/*
 * Tests FormBinder, which ties widgets to fields. show() writes each bound field into its widget,
 * and take() reads the widgets back in binding order. The first text that fails stops the take:
 * that field and every later one keep their values, one warning goes out through the fake message
 * services, and the box gets the focus with its text selected and is recorded as lastFailure.
 * Whole numbers are checked against the bound field's own range, unsigned binds refuse a minus
 * sign, fractions take a point or a comma, and texts pass through the code page 1250 bridge, which
 * the last test checks directly.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include "core/Cp1250.h"
#include "support/ui/FakeServices.h"
#include "ui/common/FormBinder.h"
#include "ui/common/TextBridge.h"

using namespace tolvek;
using tolvek::test::FakeServices;

namespace {

// Member order matters: the window is built first, so the layout and binder can point at it, and
// it is destroyed last. Messages from take() name this window as their parent.
struct Form {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    FormBinder binder{&window};

    template <typename T>
    T* add() {
        // Each widget is parented to the window, which owns and deletes it.
        auto* w = new T(&window);
        layout->addWidget(w);
        return w;
    }
};

// ---- Whole numbers ----------------------------------------------------------

// What "take" makes of the text of a box bound to a 32-bit field.
struct NumberCase {
    const char* text;
    bool accepted;
    // int64 holds both INT32_MIN and 4294967295, so one table type serves signed and unsigned
    // cases.
    std::int64_t value;             // the field afterwards, when accepted
    const char* message = nullptr;  // when refused; nullptr: the box's message for a text that is no number
};

// Runs the cases on a box bound to a Field (std::int32_t: bindInt, std::uint32_t:
// bindUInt): an accepted text sets the field and shows nothing; a refused one
// leaves the field and shows its message once, a warning with an OK button.
template <typename Field, std::size_t N>
void ExpectTaken(const NumberCase (&cases)[N], const char* notANumberMessage) {
    // 1234 marks an untouched field: after a refused text the field must still read 1234.
    constexpr Field kBefore = 1234;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        FakeServices fakes;
        Form form;
        Field field = kBefore;
        QLineEdit* box = form.add<QLineEdit>();
        // The field type picks the binding: a signed Field uses bindInt and an unsigned one uses
        // bindUInt.
        if constexpr (std::is_signed_v<Field>)
            form.binder.bindInt(box, field);
        else
            form.binder.bindUInt(box, field);
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.binder.take(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(static_cast<std::int64_t>(field), c.value);
            EXPECT_EQ(fakes.messages.count(), 0u);
        } else {
            EXPECT_EQ(field, kBefore);
            ASSERT_EQ(fakes.messages.count(), 1u);
            EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8(c.message ? c.message : notANumberMessage));
            // Every refusal is a warning with a single OK button.
            EXPECT_EQ(fakes.messages.last().buttons, MessageButtons::Ok);
            EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Warning);
        }
    }
}

// Blanks around the number (spaces or a tab), a leading plus sign and leading zeros are accepted.
// Any other character, a lone sign or a doubled sign is refused as not a number. A well-formed
// number outside int32 gets the range message instead, even at 23 digits.
constexpr NumberCase kInt32Cases[] = {
    {"0", true, 0},
    {" 42 ", true, 42},
    {"\t+7", true, 7},
    {"-15", true, -15},
    {"-2147483648", true, INT32_MIN},
    {"2147483647", true, INT32_MAX},
    {"007", true, 7},
    {"", false, 0},
    {"   ", false, 0},
    {"abc", false, 0},
    {"12a", false, 0},
    {"1 2", false, 0},
    {"1.5", false, 0},
    {"--1", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"2147483648", false, 0, kInt32RangeMessage},
    {"-2147483649", false, 0, kInt32RangeMessage},
    {"99999999999", false, 0, kInt32RangeMessage},
    {" -99999999999999999999999 ", false, 0, kInt32RangeMessage},
};

TEST(FormBinderWholeNumbers, AcceptsSignedNumbersWithBlanksAndRefusesTheRest) {
    ExpectTaken<std::int32_t>(kInt32Cases, kWholeNumberMessage);
}

TEST(FormBinderWholeNumbers, NarrowFieldsRefuseWhatDoesNotFit) {
    struct Case {
        const char* text;
        bool fits16, fits8;
    };
    // 128 fits int16 but not int8, and 32768 fits neither.
    constexpr Case kCases[] = {
        {"127", true, true},      {"-128", true, true},     {"128", true, false},
        {"-129", true, false},    {"32767", true, false},   {"-32768", true, false},
        {"32768", false, false},  {"-32769", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        FakeServices fakes;
        Form form;
        std::int16_t f16 = 0;
        std::int8_t f8 = 0;
        QLineEdit* b16 = form.add<QLineEdit>();
        QLineEdit* b8 = form.add<QLineEdit>();
        // A separate binder for each width makes each take() report on one field. The messages
        // arrive in call order, the 16-bit one first.
        FormBinder only16(&form.window), only8(&form.window);
        only16.bindInt(b16, f16);
        only8.bindInt(b8, f8);
        b16->setText(QString::fromUtf8(c.text));
        b8->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(only16.take(), c.fits16);
        EXPECT_EQ(only8.take(), c.fits8);
        // toInt is used only when a field accepted the text, so its result on an out-of-range text
        // does not matter.
        const int expected = QString::fromUtf8(c.text).toInt();
        if (c.fits16) {
            EXPECT_EQ(f16, expected);
        }
        if (c.fits8) {
            EXPECT_EQ(f8, expected);
        }
        // A number too large for the field names the field's own range.
        QStringList expectedMessages;
        if (!c.fits16) expectedMessages << QString::fromUtf8("Wpisz liczbę całkowitą od -32768 do 32767.");
        if (!c.fits8) expectedMessages << QString::fromUtf8("Wpisz liczbę całkowitą od -128 do 127.");
        EXPECT_EQ(fakes.messages.texts(), expectedMessages);
    }
}

TEST(FormBinderWholeNumbers, TheRangeMessageNamesTheRangeAndPutsTheFocusBackOnTheBox) {
    FakeServices fakes;
    Form form;
    std::int32_t first = 1, second = 2;
    QLineEdit* firstBox = form.add<QLineEdit>();
    QLineEdit* secondBox = form.add<QLineEdit>();
    form.binder.bindInt(firstBox, first);
    form.binder.bindInt(secondBox, second);
    form.window.show();
    form.window.activateWindow();
    firstBox->setText("5");
    secondBox->setText("99999999999");
    firstBox->setFocus();
    // The first box is fine and is written (first becomes 5). The second fails its range check, so
    // the focus moves there from the first box and all its text is selected.
    EXPECT_FALSE(form.binder.take());
    EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8(kInt32RangeMessage)});
    EXPECT_EQ(form.binder.lastFailure(), secondBox);
    EXPECT_EQ(form.window.focusWidget(), secondBox);
    EXPECT_EQ(secondBox->selectedText(), "99999999999");
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(WholeNumberRangeMessage(-5, 250), QString::fromUtf8("Wpisz liczbę całkowitą od -5 do 250."));
    // The unsigned range message is the general one built with 0 and 4294967295.
    EXPECT_EQ(WholeNumberRangeMessage(0, 4294967295), QString::fromUtf8(kUInt32RangeMessage));
}

// ---- Unsigned numbers -------------------------------------------------------

TEST(FormBinderUnsignedNumbers, RefuseAMinusSignAndWhatExceeds32Bits) {
    // The minus sign is refused outright, even in "-0". Exponents such as "1e3" are refused, and a
    // text that is no number gets kUnsignedNumberMessage.
    constexpr NumberCase kUInt32Cases[] = {
        {"0", true, 0},          {" +5 ", true, 5},       {"4294967295", true, 4294967295},
        {"-5", false, 0},        {"-0", false, 0},        {"4294967296", false, 0, kUInt32RangeMessage},
        {"", false, 0},          {"5x", false, 0},        {"1e3", false, 0},
        {"99999999999", false, 0, kUInt32RangeMessage},
    };
    ExpectTaken<std::uint32_t>(kUInt32Cases, kUnsignedNumberMessage);
    // The signed form of an unsigned box has the same range.
    FakeServices fakes;
    Form form;
    std::int32_t chance = 4;
    QLineEdit* box = form.add<QLineEdit>();
    // bindUInt on an int32 field still checks the unsigned range, so 4294967296 is refused and
    // chance keeps 4.
    form.binder.bindUInt(box, chance);
    box->setText("4294967296");
    EXPECT_FALSE(form.binder.take());
    EXPECT_EQ(fakes.messages.texts(), QStringList{QString::fromUtf8(kUInt32RangeMessage)});
    EXPECT_EQ(chance, 4);
}

TEST(FormBinderUnsignedNumbers, ANegativeSignedFieldShowsAsTheLargeUnsignedNumberAndComesBack) {
    FakeServices fakes;
    Form form;
    std::int32_t chance = -5;
    std::uint32_t level = 3;
    QLineEdit* chanceBox = form.add<QLineEdit>();
    QLineEdit* levelBox = form.add<QLineEdit>();
    form.binder.bindUInt(chanceBox, chance);
    form.binder.bindUInt(levelBox, level);
    form.binder.show();
    // The bit pattern of -5 is shown as unsigned: 2^32 - 5 = 4294967291.
    EXPECT_EQ(chanceBox->text(), QString("4294967291"));
    EXPECT_EQ(levelBox->text(), QString("3"));
    // Clearing the field after show proves that take reads the box: "4294967291" comes back as -5.
    chance = 0;
    ASSERT_TRUE(form.binder.take());
    EXPECT_EQ(chance, -5);
    // Typed as "-5", the same value is refused, because an unsigned box takes no sign.
    chanceBox->setText("-5");
    EXPECT_FALSE(form.binder.take());
}

// ---- Fractions --------------------------------------------------------------

TEST(FormBinderFractions, ParseDecimalNumbersWithAPointOrAPolishComma) {
    struct Case {
        const char* text;
        bool accepted;
        float value;
    };
    // One separator is allowed, a point or a comma, plus an optional exponent; "1." and "2," count
    // as whole values. Mixing point and comma, repeating a separator, blanks inside, a value
    // beyond float range ("1e40"), inf, nan and hex are all refused with the same message.
    constexpr Case kCases[] = {
        {"0.33", true, 0.33f}, {" .5 ", true, 0.5f}, {"1", true, 1.0f},    {"-2.5", true, -2.5f},
        {"+0.25", true, 0.25f}, {"1.", true, 1.0f},  {"1e3", true, 1000.0f}, {"2.5E-1", true, 0.25f},
        {"0,5", true, 0.5f},   {" ,25 ", true, 0.25f}, {"-1,75", true, -1.75f}, {"2,", true, 2.0f},
        {"1,5e2", true, 150.0f},
        {"", false, 0},        {"abc", false, 0},    {",", false, 0},      {".", false, 0},
        {"1e", false, 0},      {"e5", false, 0},     {"1e40", false, 0},   {"1.2.3", false, 0},
        {"1,2,3", false, 0},   {"1,2.3", false, 0},  {"1.000,5", false, 0}, {"1 ,5", false, 0},
        {"inf", false, 0},     {"nan", false, 0},    {"0x10", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        FakeServices fakes;
        Form form;
        float field = 9.0f;
        QLineEdit* box = form.add<QLineEdit>();
        form.binder.bindFloat(box, field);
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.binder.take(), c.accepted);
        EXPECT_EQ(field, c.accepted ? c.value : 9.0f);
        if (!c.accepted) {
            ASSERT_EQ(fakes.messages.count(), 1u);
            EXPECT_EQ(fakes.messages.last().text, QString::fromUtf8("Wpisz liczbę."));
        }
    }
}

TEST(FormBinderFractions, ACommaTypedComesBackShownWithAPoint) {
    FakeServices fakes;
    Form form;
    float field = 0.0f;
    QLineEdit* box = form.add<QLineEdit>();
    form.binder.bindFloat(box, field);
    box->setText("0,33");
    ASSERT_TRUE(form.binder.take());
    // A comma is read exactly like a point, so 0,33 gives the same float as 0.33f.
    EXPECT_EQ(field, 0.33f);
    form.binder.show();
    EXPECT_EQ(box->text(), "0.33");
    EXPECT_EQ(ParseFraction("2,5"), 2.5f);
}

TEST(FormBinderFractions, ShowAtMostSixSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* shown;
    };
    // At most six significant digits: 1234567 rounds to 1.23457e+06, while 100000, which has six
    // digits, stays plain.
    constexpr Case kCases[] = {
        {0.33f, "0.33"}, {0.25f, "0.25"}, {0.5f, "0.5"},         {1.0f, "1"},      {0.0f, "0"},
        {-0.75f, "-0.75"}, {100000.0f, "100000"}, {1234567.0f, "1.23457e+06"}, {0.1f, "0.1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        Form form;
        float field = c.value;
        QLineEdit* box = form.add<QLineEdit>();
        form.binder.bindFloat(box, field);
        form.binder.show();
        EXPECT_EQ(box->text(), QString(c.shown));
    }
}

// ---- Order of taking --------------------------------------------------------

TEST(FormBinderTake, StopsAtTheFirstMalformedBoxKeepingWhatWasTakenBefore) {
    FakeServices fakes;
    Form form;
    std::int32_t a = 1, b = 2, c = 3;
    std::string name = "stare";
    QLineEdit* boxA = form.add<QLineEdit>();
    QLineEdit* boxB = form.add<QLineEdit>();
    QLineEdit* boxC = form.add<QLineEdit>();
    QLineEdit* boxName = form.add<QLineEdit>();
    form.binder.bindInt(boxA, a);
    form.binder.bindInt(boxB, b);
    form.binder.bindInt(boxC, c);
    form.binder.bindText(boxName, name);
    form.window.show();
    // The window is shown and made active before take so the focus and selection checks run on a
    // live window.
    QApplication::setActiveWindow(&form.window);

    boxA->setText("10");
    boxB->setText("dwa");
    boxC->setText("30");
    boxName->setText("nowe");
    // take goes in binding order: a is written, b fails, and c and the name are not reached.
    EXPECT_FALSE(form.binder.take());
    EXPECT_EQ(a, 10);        // taken before the bad box
    EXPECT_EQ(b, 2);         // the bad box's field keeps its value
    EXPECT_EQ(c, 3);         // and so do the ones after it
    EXPECT_EQ(name, "stare");
    EXPECT_EQ(form.binder.lastFailure(), boxB);
    EXPECT_EQ(fakes.messages.count(), 1u);
    EXPECT_EQ(fakes.messages.last().parent, &form.window);
    EXPECT_EQ(form.window.focusWidget(), boxB);
    EXPECT_EQ(boxB->selectedText(), QString("dwa"));

    // Once the bad box is corrected, a new take writes every field and clears lastFailure.
    boxB->setText("20");
    EXPECT_TRUE(form.binder.take());
    EXPECT_EQ(form.binder.lastFailure(), nullptr);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 30);
    EXPECT_EQ(name, "nowe");
}

TEST(FormBinderTake, NumberBoxesAreCentredOnlyWhenAsked) {
    Form form;
    std::int32_t i = 0;
    float f = 0;
    std::string t;
    QLineEdit* plain = form.add<QLineEdit>();
    form.binder.bindInt(plain, i);
    // Centring applies only to binds made after this call: plain was bound before and stays
    // uncentred, and text boxes are never centred.
    form.binder.setCentreNumbers(true);
    QLineEdit* centred = form.add<QLineEdit>();
    QLineEdit* centredFraction = form.add<QLineEdit>();
    QLineEdit* text = form.add<QLineEdit>();
    form.binder.bindInt(centred, i);
    form.binder.bindFloat(centredFraction, f);
    form.binder.bindText(text, t);
    EXPECT_FALSE(plain->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(centredFraction->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(text->alignment() & Qt::AlignHCenter);
}

// ---- Texts, lists, check boxes, option groups -------------------------------

TEST(FormBinderTexts, KeepCodePage1250BytesAndCrLfLineEnds) {
    Form form;
    // Fields hold code page 1250 bytes. show converts them to QString, and a CRLF in the field
    // appears as a single newline in the editor.
    std::string line(std::string_view("Żółw Zabójca "_cp));
    std::string notes = std::string(std::string_view("Ślepy\r\nGłuchy"_cp));
    std::string birthplace;
    QLineEdit* lineBox = form.add<QLineEdit>();
    QPlainTextEdit* notesBox = form.add<QPlainTextEdit>();
    QComboBox* combo = form.add<QComboBox>();
    combo->setEditable(true);
    combo->addItems({QString::fromUtf8("Góry"), QString::fromUtf8("Miasto")});
    form.binder.bindText(lineBox, line);
    form.binder.bindText(notesBox, notes);
    form.binder.bindText(combo, birthplace);
    // The field is set after binding but before show, so show reads the value at show time, not at
    // bind time.
    birthplace = std::string(std::string_view("Góry"_cp));
    form.binder.show();
    EXPECT_EQ(lineBox->text(), QString::fromUtf8("Żółw Zabójca "));
    EXPECT_EQ(notesBox->toPlainText(), QString::fromUtf8("Ślepy\nGłuchy"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Góry"));

    lineBox->setText(QString::fromUtf8("Łucznik"));
    notesBox->setPlainText(QString::fromUtf8("a\nb\nć"));
    // A typed text that is not one of the entries is taken as it stands.
    combo->setCurrentText(QString::fromUtf8("Wpisane"));
    ASSERT_TRUE(form.binder.take());
    EXPECT_EQ(line, std::string(std::string_view("Łucznik"_cp)));
    // take turns each newline back into CRLF and converts to code page bytes.
    EXPECT_EQ(notes, std::string(std::string_view("a\r\nb\r\nć"_cp)));
    EXPECT_EQ(birthplace, "Wpisane");
}

TEST(FormBinderTexts, TextTheCodePageCannotHoldStopsTheTakeWithAMessageNamingIt) {
    struct Case {
        const char* box;
        const char* typed;
        const char* named;  // in the message
    };
    // Each case holds one character the code page lacks next to ones it has. Only the missing
    // character is named in the message, so "Ć", which converts, must not appear.
    const Case kCases[] = {{"line", "Łucznik ☃", "☃"}, {"notes", "a\nДракон", "Д"}, {"combo", "🐉 Ćma", "🐉"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        FakeServices fakes;
        Form form;
        std::string line = "Bor", notes = "x", birthplace = "y";
        QLineEdit* lineBox = form.add<QLineEdit>();
        QPlainTextEdit* notesBox = form.add<QPlainTextEdit>();
        QComboBox* combo = form.add<QComboBox>();
        combo->setEditable(true);
        form.binder.bindText(lineBox, line);
        form.binder.bindText(notesBox, notes);
        form.binder.bindText(combo, birthplace);
        form.binder.show();
        const QString typed = QString::fromUtf8(c.typed);
        QWidget* box = lineBox;
        if (std::string_view(c.box) == "line") {
            lineBox->setText(typed);
        } else if (std::string_view(c.box) == "notes") {
            notesBox->setPlainText(typed);
            box = notesBox;
        } else {
            combo->setCurrentText(typed);
            box = combo;
        }
        EXPECT_FALSE(form.binder.take());
        EXPECT_EQ(form.binder.lastFailure(), box);
        ASSERT_EQ(fakes.messages.count(), 1u);
        const QString message = fakes.messages.last().text;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::fromUtf8("Ć")));
        // Nothing changed into '?': the fields keep their values.
        EXPECT_EQ(line, "Bor");
        EXPECT_EQ(notes, "x");
        EXPECT_EQ(birthplace, "y");
    }
}

TEST(FormBinderLists, PositionOutsideTheEntriesShowsNoSelection) {
    struct Case {
        int field;
        int shownIndex;
    };
    // A field outside 0 to 2 shows no selection (-1), and take then writes -1 back, so 3 and 100
    // both come back as -1. The int16 field behaves the same.
    constexpr Case kCases[] = {{0, 0}, {2, 2}, {3, -1}, {-1, -1}, {100, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.field);
        Form form;
        QComboBox* combo = form.add<QComboBox>();
        combo->addItems({"a", "b", "c"});
        int field = c.field;
        std::int16_t narrow = static_cast<std::int16_t>(c.field);
        QComboBox* combo16 = form.add<QComboBox>();
        combo16->addItems({"a", "b", "c"});
        form.binder.bindIndex(combo, field);
        form.binder.bindIndex(combo16, narrow);
        form.binder.show();
        EXPECT_EQ(combo->currentIndex(), c.shownIndex);
        EXPECT_EQ(combo16->currentIndex(), c.shownIndex);
        ASSERT_TRUE(form.binder.take());
        EXPECT_EQ(field, c.shownIndex);
        EXPECT_EQ(narrow, c.shownIndex);
    }
}

TEST(FormBinderChecks, CheckBoxesAndOptionGroups) {
    Form form;
    QCheckBox* check = form.add<QCheckBox>();
    QCheckBox* checkBool = form.add<QCheckBox>();
    QRadioButton* male = form.add<QRadioButton>();
    QRadioButton* female = form.add<QRadioButton>();
    // take writes 1 for checked and 0 for unchecked, so the 2 comes back as 1.
    int checkField = 2;  // any value but 0 shows checked
    bool boolField = false;
    // The group field is the index of the checked button, so 1 checks the second one.
    int sex = 1;
    form.binder.bindCheck(check, checkField);
    form.binder.bindCheck(checkBool, boolField);
    form.binder.bindGroup({male, female}, sex);
    form.binder.show();
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(checkBool->isChecked());
    EXPECT_FALSE(male->isChecked());
    EXPECT_TRUE(female->isChecked());
    ASSERT_TRUE(form.binder.take());
    EXPECT_EQ(checkField, 1);
    EXPECT_EQ(sex, 1);

    // -1 shows neither button checked, and take with none checked writes -1.
    sex = -1;
    form.binder.show();
    EXPECT_FALSE(male->isChecked());
    EXPECT_FALSE(female->isChecked());
    ASSERT_TRUE(form.binder.take());
    EXPECT_EQ(sex, -1);

    male->click();
    check->setChecked(false);
    checkBool->setChecked(true);
    ASSERT_TRUE(form.binder.take());
    // Clicking the first button gives index 0.
    EXPECT_EQ(sex, 0);
    EXPECT_EQ(checkField, 0);
    EXPECT_TRUE(boolField);
    female->click();  // the group is still exclusive after being cleared
    EXPECT_FALSE(male->isChecked());
}

// ---- The text bridge ----------------------------------------------------------

TEST(TextBridge, ConvertsBetweenCodePage1250AndQString) {
    EXPECT_EQ(FromCp("Żółć ąęśńŁ €"_cp), QString::fromUtf8("Żółć ąęśńŁ €"));
    EXPECT_EQ(ToCp(QString::fromUtf8("Żółć ąęśńŁ €")), std::string(std::string_view("Żółć ąęśńŁ €"_cp)));
    // ToCp puts '?' in place of a character the code page lacks.
    EXPECT_EQ(ToCp(QString::fromUtf8("a☃b")), "a?b");

    QString bad;
    EXPECT_EQ(ToCpChecked(QString::fromUtf8("Łódź"), &bad), std::string(std::string_view("Łódź"_cp)));
    EXPECT_TRUE(bad.isEmpty());
    EXPECT_FALSE(ToCpChecked(QString::fromUtf8("a☃b☃ж"), &bad).has_value());
    // ToCpChecked refuses the whole text and reports each missing character once, in order of
    // first appearance: two snowmen and one ж give "☃ж".
    EXPECT_EQ(bad, QString::fromUtf8("☃ж"));
    // The out-parameter can be left out, and a character outside the basic plane is refused too.
    EXPECT_FALSE(ToCpChecked(QString::fromUtf8("😀")).has_value());  // outside the basic plane
}

}  // namespace
