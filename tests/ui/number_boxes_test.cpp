#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "ui/widgets/NumberBoxes.h"

using namespace tolvek;

namespace {

// The inner padding a line edit keeps on each side of its text.
constexpr int kLineEditPadding = 2;

// The width a line edit has for its text and the cursor after it: inside the
// frame, the text margins and the padding.
int TextAreaWidth(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = QRect(0, 0, box->width(), box->height());
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    return contents.width() - 2 * kLineEditPadding - cursor;
}

struct Widest {
    const char16_t* text;
    int pointSize;
};

TEST(NumberBox, HoldsItsWidestTextWhollyAndLittleMore) {
    const Widest kCases[] = {
        {u"-000000", 9}, {u"-00000", 9}, {u"0.00000", 9}, {u"0000000000", 9}, {u"0000000", 9},
        {u"-000000", 20}, {u"0000000000", 20},  // a larger font in the window makes wider boxes
    };
    for (const Widest& c : kCases) {
        const QString widest = QString::fromUtf16(c.text);
        SCOPED_TRACE(widest.toStdString() + " at " + std::to_string(c.pointSize) + " pt");
        QWidget window;
        QFont font = window.font();
        font.setPointSize(c.pointSize);
        window.setFont(font);

        QLineEdit* box = MakeNumberBox(&window, QStringLiteral("liczba"), widest);
        const int advance = QFontMetrics(font).horizontalAdvance(widest);
        EXPECT_EQ(box->minimumWidth(), box->maximumWidth());  // fixed: layouts never stretch it
        EXPECT_GE(TextAreaWidth(box), advance);
        EXPECT_LE(box->width(), advance + 20);
    }
}

TEST(NumberBox, TakesItsParentNameAndReadOnlyStateAndDefaultsToASignedSixDigitWidth) {
    QWidget window;
    QLineEdit* plain = MakeNumberBox(&window, QStringLiteral("wzrost"));
    QLineEdit* shown = MakeNumberBox(&window, QStringLiteral("poziom1"), u"-000000", true);
    QLineEdit* wide = MakeNumberBox(&window, QStringLiteral("ez"), u"0000000000");

    EXPECT_EQ(plain->parent(), &window);
    EXPECT_EQ(window.findChild<QLineEdit*>("wzrost"), plain);
    EXPECT_EQ(window.findChild<QLineEdit*>("poziom1"), shown);
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(plain->width(), shown->width());
    EXPECT_GT(wide->width(), plain->width());
    EXPECT_TRUE(plain->text().isEmpty());
}

}  // namespace
