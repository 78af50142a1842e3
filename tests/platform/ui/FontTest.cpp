// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QWidget>
#include <limits>

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "tests/platform/ui/TestApplication.h"

using namespace wexo;

namespace {

// Checks the font model from its arithmetic up to real controls: rounded scaling, the conversion
// between point size and pixel height, fonts set on a control and read back, inheritance by
// children, face substitution and colours. The first test needs no application; the others share
// the FontModelTest fixture, which builds one for each test because they use widgets, the screen
// resolution and the palette.
TEST(MultiplyDivideRoundedTest, RoundsHalvesAwayFromZero) {
    // -13 * 72 / 96 is -9.75 and gives -10; 1 / 2 gives 1 and -1 / 2 gives -1. A zero denominator
    // and a result too large for 32 bits also give -1, so -1 alone does not tell a failure from a
    // value.
    struct {
        std::int32_t number, numerator, denominator, result;
    } const cases[] = {
        {-12, 72, 96, -9},  {9, 96, 72, 12},
        {-13, 72, 96, -10}, {-11, 72, 96, -8},
        {10, 96, 72, 13},   {1, 1, 2, 1},
        {-1, 1, 2, -1},     {1, -1, 2, -1},
        {7, 1, 0, -1},      {std::numeric_limits<std::int32_t>::max(), 96, 72, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MultiplyDivideRounded(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

class FontModelTest : public ::testing::Test {
protected:
    // Declared before application_, whose initializer reads it: members are built in this order
    // and destroyed in reverse, so the arguments outlive the application.
    TTestArguments arguments_;
    TApplication application_{arguments_.argc, arguments_.argv};
};

TEST_F(FontModelTest, SizeAndHeightConvertAtTheScreensResolution) {
    // The numbers below hold at 96 pixels per inch only, so another resolution stops the test
    // here.
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    // The size is -height * 72 / 96, rounded: -13 gives 9.75 and so 10, -11 gives 8.25 and so 8.
    const std::pair<std::int32_t, std::int32_t> heightToSize[] = {
        {-12, 9}, {-16, 12}, {-13, 10}, {-11, 8}, {-1, 1}};
    for (const auto& [height, size] : heightToSize) {
        TFont font;
        font.Height = height;
        EXPECT_EQ(font.Size(), size) << height;
    }
    TFont font;
    font.SetSize(10);
    EXPECT_EQ(font.Height, -13);
}

TEST_F(FontModelTest, EverySizeComesBackFromTheControlAsItWasSet) {
    // The height is -size * 96 / 72, rounded, and must lead back to the same size: 2 gives -2.67
    // and so -3, which reads back as 2.25 and so 2. A negative size gives a positive height.
    const std::pair<std::int32_t, std::int32_t> sizeToHeight[] = {
        {9, -12}, {0, 0},    {-20, 27}, {1, -1},      {-1, 1},
        {2, -3},  {72, -96}, {-72, 96}, {1000, -1333}};
    for (const auto& [size, height] : sizeToHeight) {
        QWidget control;
        SetFont(control, TFont{"IPAGothic", -12, 0, SHIFTJIS_CHARSET, clBlack});
        TFont font = FontOf(control);
        font.SetSize(size);
        EXPECT_EQ(font.Height, height) << size;
        SetFont(control, font);
        EXPECT_EQ(FontOf(control).Height, height) << size;
        EXPECT_EQ(FontOf(control).Size(), size);
    }
}

TEST_F(FontModelTest, AControlKeepsTheWholeFontAndItsChildrenInheritIt) {
    QWidget parent;
    auto* child = new QWidget(&parent);
    const TFont font{"IPAGothic", -16, fsBold | fsUnderline, SHIFTJIS_CHARSET, RGBColor(1, 2, 3)};
    SetFont(parent, font);
    EXPECT_EQ(FontOf(parent), font);
    EXPECT_EQ(FontOf(*child), font);
    EXPECT_EQ(child->palette().color(QPalette::Text), QColor(1, 2, 3));

    // An empty name takes the parent's face, while the style is the child's own and leaves the
    // parent's font as it was.
    TFont unnamed = font;
    unnamed.Name.clear();
    unnamed.Style = fsItalic;
    SetFont(*child, unnamed);
    EXPECT_EQ(FontOf(*child).Name, "IPAGothic");
    EXPECT_EQ(FontOf(*child).Style, fsItalic);
    EXPECT_EQ(FontOf(parent), font);
}

TEST_F(FontModelTest, TheDesignedFaceIsDrawnWithAnInstalledJapaneseFace) {
    QWidget control;
    SetFont(control, TFont{"ＭＳ Ｐゴシック", -12, 0, SHIFTJIS_CHARSET, clWindowText});
    // The control reports the name it was given even though another face draws it. The test needs
    // IPAPGothic installed.
    EXPECT_EQ(FontOf(control).Name, "ＭＳ Ｐゴシック");
    EXPECT_EQ(QFontInfo(control.font()).family(), "IPAPGothic");
}

TEST_F(FontModelTest, ColoursAreRgbOrSystemColoursFromThePalette) {
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(ToQColor(RGBColor(255, 0, 0), palette), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3), palette), QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(clBlack, palette), QColor(0, 0, 0));
    EXPECT_EQ(ToQColor(clBtnFace, palette), palette.color(QPalette::Button));
    EXPECT_EQ(ToQColor(clWindowText, palette), palette.color(QPalette::WindowText));
    // This value is not read as red, green and blue; it comes out as the window text colour.
    EXPECT_EQ(ToQColor(static_cast<TColor>(0x800000FFu), palette),
              palette.color(QPalette::WindowText));
}

} // namespace
