// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QRect>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

using namespace wexo;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kLargestSide = 32767;

const char* const kDesignedBounds[] = {"Left=194", "Top=115", "Width=635", "Height=478"};

std::string FileWithBound(int bound, std::int32_t value) {
    std::string file = std::string(kHeaderLine) +
                       "\r\nLeft=194\r\nTop=115\r\nWidth=635\r\nHeight=478\r\n"
                       "WindowState=0\r\n適当な文字=restored\r\nFontName=ＭＳ Ｐゴシック\r\n"
                       "FontSize=9\r\nFontStyle=[]\r\nFontColor=0\r\n";
    const std::string line = kDesignedBounds[bound];
    const std::string name = line.substr(0, line.find('='));
    return file.replace(file.find(line), line.size(), name + "=" + std::to_string(value));
}

struct TStoredBound {
    int bound;
    std::int32_t value;
};

void PrintTo(const TStoredBound& stored, std::ostream* out) {
    const std::string line = kDesignedBounds[stored.bound];
    *out << line.substr(0, line.find('=') + 1) << stored.value;
}

std::vector<TStoredBound> EachBoundWithEachValue() {
    std::vector<TStoredBound> cases;
    for (int bound = 0; bound < 4; ++bound) {
        for (const std::int32_t value : {kMin, -1, 0, 1, 100000, kMax}) {
            cases.push_back({bound, value});
        }
    }
    return cases;
}

// Any stored bound opens the window and lets it close; what the display cannot make
// is asked for at its largest, and the close stores what the window really had.
class StoredBoundsTest : public FrameFormTest,
                         public ::testing::WithParamInterface<TStoredBound> {};

TEST_P(StoredBoundsTest, Open) {
    const auto [bound, value] = GetParam();
    KeepParametersInTemp();
    WriteFile(ParameterFile(), FileWithBound(bound, value));
    application_->ShowMainForm();
    QApplication::processEvents();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form_->Edit1()->text(), "restored");

    const QRect shown = form_->frameGeometry();
    EXPECT_LE(shown.width(), kLargestSide);
    EXPECT_LE(shown.height(), kLargestSide);
    EXPECT_LE(std::abs(shown.left()), kLargestSide);
    EXPECT_LE(std::abs(shown.top()), kLargestSide);
    ASSERT_TRUE(form_->close());
    const TParameter& stored = *form_->Parameter1;
    EXPECT_EQ(QRect(stored.ReadInteger("Left"), stored.ReadInteger("Top"),
                    stored.ReadInteger("Width"), stored.ReadInteger("Height")),
              shown);
    EXPECT_NE(ReadFile(ParameterFile()).find("適当な文字=restored\r\n"), std::string::npos);
}

std::string CaseName(const ::testing::TestParamInfo<TStoredBound>& info) {
    const auto [bound, value] = info.param;
    const std::string line = kDesignedBounds[bound];
    const std::string valueName = value == kMin   ? "Min"
                                  : value == kMax ? "Max"
                                  : value < 0     ? "Minus" + std::to_string(-value)
                                                  : std::to_string(value);
    return line.substr(0, line.find('=')) + valueName;
}

INSTANTIATE_TEST_SUITE_P(Any, StoredBoundsTest, ::testing::ValuesIn(EachBoundWithEachValue()),
                         CaseName);

} // namespace
