// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

using namespace wexo;

namespace {

// Puts stored values of Left, Top, Width and Height into a settings file and checks where the
// window really opens. A rectangle that fits the screen is kept as it is, others are moved or
// shrunk to the available area, and the close stores what was shown. The helpers build complete
// files by exchanging bound lines, and the fixtures write them before ShowMainForm reads them.
// Expected rectangles assume a screen of 1280 x 1024 pixels with no edge reserved, or half of that
// in each direction under a scale factor of 2.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The index is the bound number used throughout, from 0 for Left to 3 for Height. The strings must
// match the lines in FileWithBound exactly, because they are searched for there.
const char* const kDesignedBounds[] = {"Left=194", "Top=115", "Width=635", "Height=478"};

std::string FileWithBound(int bound, std::int32_t value) {
    std::string file = std::string(kHeaderLine) +
                       "\r\nLeft=194\r\nTop=115\r\nWidth=635\r\nHeight=478\r\n"
                       "WindowState=0\r\n適当な文字=restored\r\nFontName=ＭＳ Ｐゴシック\r\n"
                       "FontSize=9\r\nFontStyle=[]\r\nFontColor=0\r\n";
    const std::string line = kDesignedBounds[bound];
    const std::string name = line.substr(0, line.find('='));
    // For bound 2 and value -1 the line Width=635 becomes Width=-1; the other lines stay as
    // designed.
    return file.replace(file.find(line), line.size(), name + "=" + std::to_string(value));
}

struct TStoredBound {
    int bound;
    std::int32_t value;
};

// Google Test finds this overload by the type of its argument and uses it in failure messages,
// which then say Width=-1 instead of listing raw bytes.
void PrintTo(const TStoredBound& stored, std::ostream* out) {
    const std::string line = kDesignedBounds[stored.bound];
    *out << line.substr(0, line.find('=') + 1) << stored.value;
}

std::vector<TStoredBound> EachBoundWithEachValue() {
    std::vector<TStoredBound> cases;
    // Four bounds with six values each give 24 cases, the limits of 32 bits and the values around
    // zero among them.
    for (int bound = 0; bound < 4; ++bound) {
        for (const std::int32_t value : {kMin, -1, 0, 1, 100000, kMax}) {
            cases.push_back({bound, value});
        }
    }
    return cases;
}

QRect Desktop() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The four bounds as stored, each any 32-bit value.
std::string FileWithBounds(const std::array<std::int32_t, 4>& bounds) {
    std::string file = FileWithBound(0, bounds[0]);
    // Left is already exchanged, and the loop finds the other three lines still as designed. A new
    // value cannot be matched by mistake, since each line is sought with its name.
    for (int bound = 1; bound < 4; ++bound) {
        const std::string line = kDesignedBounds[bound];
        file.replace(file.find(line), line.size(),
                     line.substr(0, line.find('=') + 1) + std::to_string(bounds[bound]));
    }
    return file;
}

// Gives the values in the order of kDesignedBounds, as FileWithBounds expects them.
std::array<std::int32_t, 4> BoundsOf(const QRect& rectangle) {
    return {rectangle.left(), rectangle.top(), rectangle.width(), rectangle.height()};
}

// Any stored bound opens the window on the screen and lets it close; what the screen
// cannot show is fitted to it, and the close stores what the window really had.
class StoredBoundsTest : public FrameFormTest,
                         public ::testing::WithParamInterface<TStoredBound> {};

TEST_P(StoredBoundsTest, Open) {
    const auto [bound, value] = GetParam();
    KeepParametersInTemp();
    WriteFile(ParameterFile(), FileWithBound(bound, value));
    application_->ShowMainForm();
    QApplication::processEvents();
    EXPECT_TRUE(Boxes().empty());
    // This text stands after the bounds in the file and differs from the designed one, so it
    // proves that the restore ran past them.
    EXPECT_EQ(form_->Edit1()->text(), "restored");

    const QRect shown = form_->frameGeometry();
    // Sizes of 0 are among the stored values. Counting each side as at least one pixel lets even a
    // frame without extent show that its top left corner is on the screen.
    EXPECT_TRUE(Desktop().contains(QRect(shown.topLeft(), shown.size().expandedTo({1, 1}))))
        << "shown at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
        << shown.height();
    ASSERT_TRUE(form_->close());
    const TParameter& stored = *form_->Parameter1;
    // Compares with the frame taken before the close, not with the file's original values, which
    // may have been fitted.
    EXPECT_EQ(QRect(stored.ReadInteger("Left"), stored.ReadInteger("Top"),
                    stored.ReadInteger("Width"), stored.ReadInteger("Height")),
              shown);
    EXPECT_NE(ReadFile(ParameterFile()).find("適当な文字=restored\r\n"), std::string::npos);
}

std::string CaseName(const ::testing::TestParamInfo<TStoredBound>& info) {
    const auto [bound, value] = info.param;
    const std::string line = kDesignedBounds[bound];
    // The smallest value is handled first because its negation does not fit into 32 bits. The
    // names come out as LeftMin, WidthMinus1 or Top100000.
    const std::string valueName = value == kMin   ? "Min"
                                  : value == kMax ? "Max"
                                  : value < 0     ? "Minus" + std::to_string(-value)
                                                  : std::to_string(value);
    return line.substr(0, line.find('=')) + valueName;
}

INSTANTIATE_TEST_SUITE_P(Any, StoredBoundsTest, ::testing::ValuesIn(EachBoundWithEachValue()),
                         CaseName);

class StoredWindowTest : public FrameFormTest {
protected:
    // Leaves the window open, so that the caller can go on to close it and look at the file. The
    // events run first to let the frame settle.
    QRect OpenedWith(const std::array<std::int32_t, 4>& stored) {
        KeepParametersInTemp();
        WriteFile(ParameterFile(), FileWithBounds(stored));
        application_->ShowMainForm();
        QApplication::processEvents();
        return form_->frameGeometry();
    }
};

struct TFittingWindow {
    const char* name;
    QRect stored;
};

void PrintTo(const TFittingWindow& window, std::ostream* out) {
    *out << window.stored.x() << "," << window.stored.y() << " " << window.stored.width() << "x"
         << window.stored.height();
}

class StoredFitTest : public StoredWindowTest,
                      public ::testing::WithParamInterface<TFittingWindow> {};

// A window that lies whole on the screen opens and closes with its stored values.
TEST_P(StoredFitTest, Kept) {
    const std::array<std::int32_t, 4> stored = BoundsOf(GetParam().stored);
    EXPECT_EQ(OpenedWith(stored), GetParam().stored);
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), FileWithBounds(stored));
}

// Corner touches the far edges exactly, as 645 + 635 is 1280 and 546 + 478 is 1024, and Screen
// fills the whole area; both still count as fitting.
INSTANTIATE_TEST_SUITE_P(Fitting, StoredFitTest,
                         ::testing::Values(TFittingWindow{"Small", {20, 30, 500, 400}},
                                           TFittingWindow{"Corner", {645, 546, 635, 478}},
                                           TFittingWindow{"Screen", {0, 0, 1280, 1024}}),
                         [](const ::testing::TestParamInfo<TFittingWindow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StoredWindowTest, ASizeNoScreenShowsOpensAtTheScreensSize) {
    // With the size cut to the screen there is no room for the stored position, which gives way to
    // the screen's corner.
    EXPECT_EQ(OpenedWith({194, 115, kMax, kMax}), Desktop());
}

TEST_F(StoredWindowTest, APositionFarOffTheScreenComesBackOnIt) {
    // The size is kept and each coordinate stops at the nearest edge: 1280 - 635 is 645 on the
    // right, and the top goes to 0.
    EXPECT_EQ(OpenedWith({100000, -100000, 635, 478}), QRect(645, 0, 635, 478));
}

// The designed window is 635 x 478 pixels at 96 dots per inch; at twice that the
// screen of 1280 x 1024 pixels is 640 x 512 of the window's own.
class ScaledScreenTest : public FrameFormTest {
protected:
    // Qt reads the scale factor when the application starts, so it has to be set before the base
    // fixture sets up.
    void SetUp() override {
        ::setenv("QT_SCALE_FACTOR", "2", 1);
        FrameFormTest::SetUp();
    }
    // Undoes the setup in reverse order; without the last step later tests in the same process
    // would start scaled.
    void TearDown() override {
        FrameFormTest::TearDown();
        ::unsetenv("QT_SCALE_FACTOR");
    }
};

TEST_F(ScaledScreenTest, TheFirstRunShowsTheWholeWindow) {
    ASSERT_EQ(Desktop(), QRect(0, 0, 640, 512));
    KeepParametersInTemp();
    application_->ShowMainForm();
    QApplication::processEvents();
    // The designed corner at 194, 115 would put the far edges at 829 and 593, beyond 640 and 512.
    // The window is moved back to 640 - 635 = 5 and 512 - 478 = 34.
    EXPECT_EQ(form_->frameGeometry(), QRect(5, 34, 635, 478));
}

} // namespace
