// SPDX-License-Identifier: MIT
// Reads with a default, ValueExists and DeleteValue: a missing name is what
// EValueName calls missing, and a value that is there is never hidden.
#include <wexo/Param.h>

#include <optional>

#include <gtest/gtest.h>

#include "tests/parameter_store/ErrorMessage.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

// Puts the number or the conversion error's message into one string, so that a single table column
// can expect either.
template <class Read> std::string IntegerOrMessage(Read read) {
    try {
        return std::to_string(read());
    } catch (const EConvertError& error) {
        return error.Message();
    }
}

TEST(ParamDefaultsTest, TheFallbackStandsOnlyForAMissingName) {
    TParameter parameter(nullptr);
    // "A=" comes before "a=b=c" and is the first match for "A", so that row expects the fallback
    // and not "b=c".
    for (const std::string line :
         {"header", "A=", "B=\x1A", "c=12", "D=x", "E=[fsItalic]", "=empty name", "a=b=c"}) {
        parameter.Add(line);
    }
    const std::string notAnInteger = " は整数ではありません";
    // An empty value counts as missing, but "\x1A" is there and reads as empty text. A value that
    // is no number or style does not bring the fallback: "D=x" gives the conversion error and no
    // styles, not 7 and fsBold.
    const struct {
        std::string name;
        bool exists;
        std::string text;
        std::string integer; // the number, or the EConvertError's message
        TFontStyles styles;
    } cases[] = {
        {"Z", false, "fallback", "7", fsBold},
        {"A", false, "fallback", "7", fsBold},
        {"header", false, "fallback", "7", fsBold},
        {"a=b", false, "fallback", "7", fsBold},
        {"B", true, "", "''" + notAnInteger, 0},
        {"C", true, "12", "12", 0},
        {"d", true, "x", "'x'" + notAnInteger, 0},
        {"E", true, "[fsItalic]", "'[fsItalic]'" + notAnInteger, fsItalic},
        {"", true, "empty name", "'empty name'" + notAnInteger, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parameter.ValueExists(c.name), c.exists) << c.name;
        EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadText(c.name); }) != "no error",
                  !c.exists)
            << c.name;
        EXPECT_EQ(parameter.ReadText(c.name, "fallback"), c.text) << c.name;
        EXPECT_EQ(IntegerOrMessage([&] { return parameter.ReadInteger(c.name, 7); }), c.integer)
            << c.name;
        EXPECT_EQ(parameter.ReadFontStyle(c.name, fsBold), c.styles) << c.name;
    }
    // Still the eight lines added above: a read that returns its fallback does not store it.
    EXPECT_EQ(parameter.GetCount(), 8);
}

TEST(ParamDefaultsTest, DeleteValueRemovesEveryLineOfTheName) {
    TParameter parameter(nullptr);
    for (const std::string line :
         {"h", "left=1", "x=2", "Left=3", "LEFT=", "left =4", "ＬＥＦＴ=5", "left", "=6"}) {
        parameter.Add(line);
    }
    // Three lines match "LEFT", and the first one in the list answers.
    EXPECT_EQ(parameter.ReadInteger("LEFT"), 1);
    // Removes "left=1", "Left=3" and also "LEFT=", which a read would call missing. The trailing
    // space and the full-width letters make other names, and "left" without "=" has none.
    EXPECT_TRUE(parameter.DeleteValue("LEFT"));
    const Lines kept = {"h", "x=2", "left =4", "ＬＥＦＴ=5", "left", "=6"};
    EXPECT_EQ(parameter.Lines(), kept);
    // Reads and writes after it see the lines as they are now.
    EXPECT_FALSE(parameter.ValueExists("left"));
    EXPECT_EQ(parameter.ReadText("X"), "2");
    EXPECT_EQ(parameter.ReadText("ｌｅｆｔ"), "5");
    // False means that no line was removed. A name with "=" also just gives false, since no line
    // can hold it.
    EXPECT_FALSE(parameter.DeleteValue("LEFT"));
    EXPECT_FALSE(parameter.DeleteValue("h"));
    EXPECT_FALSE(parameter.DeleteValue("a=b"));
    EXPECT_EQ(parameter.Lines(), kept);
    // The old place is gone with the deleted lines, so the new one is appended.
    parameter.WriteInteger("Left", 9);
    EXPECT_EQ(parameter.Lines().back(), "Left=9");
    // The empty name is a name like the others and matches "=6".
    EXPECT_TRUE(parameter.DeleteValue(""));
    EXPECT_TRUE(parameter.DeleteValue("ｌｅｆｔ"));
    EXPECT_EQ(parameter.Lines(), (Lines{"h", "x=2", "left =4", "left", "Left=9"}));
}

} // namespace
