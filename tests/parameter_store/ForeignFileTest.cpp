// SPDX-License-Identifier: MIT
// Files written by other programs: the store reads them by its own rules, which
// the README sets against what such files mean elsewhere.
#include <wexo/Param.h>

#include <gtest/gtest.h>

#include "tests/parameter_store/ErrorMessage.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

class ForeignFileTest : public ::testing::Test {
protected:
    // Writes `content` to p.ini and loads it. The result refers to the fixture's one store, so
    // another call replaces its lines.
    TParameter& Loaded(const std::string& content) {
        WriteFile(folder_ / "p.ini", content);
        parameter_.SetDir(folder_.Path());
        parameter_.SetFileName("p.ini");
        parameter_.Load();
        return parameter_;
    }

private:
    TTempFolder folder_;
    TParameter parameter_{nullptr};
};

TEST_F(ForeignFileTest, SectionsAreLinesWithoutAName) {
    const TParameter& parameter = Loaded("[Window]\r\nLeft=10\r\n[Dialog]\r\nLeft=20\r\n");
    // Both sections hold a Left; the lookup ignores sections and gives the first, 10, not 20.
    EXPECT_EQ(parameter.ReadInteger("Left"), 10);
    EXPECT_FALSE(parameter.ValueExists("[Window]"));
    EXPECT_EQ(parameter.GetCount(), 4);
}

TEST_F(ForeignFileTest, BlanksAroundTheEqualsSignBelongToTheNameAndTheValue) {
    const TParameter& parameter = Loaded("Width = 640\n");
    EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadInteger("Width"); }),
              "Name 'Width' is not found in parameters.");
    // The line is split at the equals sign alone: the name is "Width " and the value " 640".
    // Reading it as an integer tolerates the leading blank.
    EXPECT_EQ(parameter.ReadText("Width "), " 640");
    EXPECT_EQ(parameter.ReadInteger("Width "), 640);
}

TEST_F(ForeignFileTest, IntegersAreNotCLiterals) {
    const TParameter& parameter = Loaded("Mode=0644\nArch=x86\nSize=1e3\nWidth=12px\n");
    // A leading zero does not mean octal: 0644 is 644, not 420. A leading x does mean hexadecimal,
    // so x86 is 134.
    EXPECT_EQ(parameter.ReadInteger("Mode"), 644);
    EXPECT_EQ(parameter.ReadInteger("Arch"), 0x86);
    // Neither an exponent nor a unit is cut off to save the digits before it; the whole value is
    // refused and quoted in the message.
    for (const std::string name : {"Size", "Width"}) {
        EXPECT_EQ(MessageOf<EConvertError>([&] { parameter.ReadInteger(name); }),
                  "'" + parameter.ReadText(name) + "' は整数ではありません");
    }
}

TEST_F(ForeignFileTest, AUtf16FileEndsAtItsFirstNul) {
    // "Left=10" CR LF in UTF-16LE with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    // Each ASCII character becomes its own byte and a zero byte, the low byte first.
    for (const char c : std::string("Left=10\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    // The bytes are FF FE 4C 00 and so on. Reading stops at that first zero, leaving one line of
    // three bytes: the mark and "L".
    EXPECT_EQ(Loaded(utf16).Lines(), Lines{"\xFF\xFEL"});
}

} // namespace
