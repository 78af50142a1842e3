// SPDX-License-Identifier: MIT
#include <wexo/Param.h>

#include <optional>

#include <gtest/gtest.h>

#include "tests/parameter_store/ErrorMessage.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

TEST(ParamListTest, AFreshComponentIsEmpty) {
    TComponent owner(nullptr);
    auto* parameter = new TParameter(&owner);
    // Passing the owner to the constructor is enough to register the component, with no further
    // call.
    EXPECT_EQ(parameter->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(parameter->GetCount(), 0);
    EXPECT_EQ(parameter->GetDir(), "");
    EXPECT_EQ(parameter->GetFileName(), "");
    EXPECT_EQ(parameter->GetExeName(), "");
    EXPECT_EQ(parameter->GetFullName(), "");
    EXPECT_EQ(parameter->GetDigit(), 15);
}

// A value outside 3 to 18 is ignored, not clamped and not reported. The cases share one component
// and depend on their order: 2 after 3 leaves 3, which clamping would give too, but -1 after 18
// leaves 18 and INT32_MIN after 10 leaves 10.
TEST(ParamListTest, DigitKeepsOnlyValuesFromThreeToEighteen) {
    TParameter parameter(nullptr);
    const struct {
        std::int32_t value;
        std::int32_t stored;
    } cases[] = {{3, 3}, {2, 3}, {18, 18}, {19, 18}, {-1, 18}, {10, 10}, {INT32_MIN, 10}};
    for (const auto& c : cases) {
        parameter.SetDigit(c.value);
        EXPECT_EQ(parameter.GetDigit(), c.stored) << c.value;
    }
}

// A line "A=" reads as a missing name, so an empty value is stored as the single byte 0x1A and
// turned back into "" on reading. The other readers see the empty text as well: the integer reader
// quotes '' in its error, and the font style reader finds no style.
TEST(ParamListTest, TheEmptyValueIsStoredAsItsMarker) {
    TParameter parameter(nullptr);
    parameter.WriteText("A", "");
    EXPECT_EQ(parameter.Lines(), Lines{"A=\x1A"});
    EXPECT_EQ(parameter.ReadText("A"), "");
    EXPECT_EQ(MessageOf<EConvertError>([&] { parameter.ReadInteger("A"); }),
              "'' は整数ではありません");
    EXPECT_EQ(parameter.ReadFontStyle("A"), 0);
    // The marker among other bytes is an ordinary byte.
    parameter.WriteText("B", "\x1A\x1A");
    EXPECT_EQ(parameter.ReadText("B"), "\x1A\x1A");
}

TEST(ParamListTest, MissingNamesRaiseEValueName) {
    TParameter parameter(nullptr);
    parameter.Add("A=");
    parameter.Add("header");
    parameter.Add("=empty name");
    // These fail for different reasons: "A" has nothing after its equals sign, "B" has no line,
    // "header" has no equals sign, and "a=b" cannot be a name. All three readers raise the same
    // message.
    for (const std::string name : {"A", "B", "header", "a=b"}) {
        const std::string expected = "Name '" + name + "' is not found in parameters.";
        EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadText(name); }), expected);
        EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadInteger(name); }), expected);
        EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadFontStyle(name); }), expected);
    }
    // The empty name is a name like the others and matches a line that starts with the equals
    // sign.
    EXPECT_EQ(parameter.ReadText(""), "empty name");
}

TEST(ParamListTest, TheFirstLineWithTheNameWinsWhateverItsCase) {
    TParameter parameter(nullptr);
    parameter.Add("left=1");
    parameter.Add("Left=2");
    EXPECT_EQ(parameter.ReadInteger("LEFT"), 1);
    // A write replaces the whole line it finds, name included, so "left=1" becomes "LEFT=5". The
    // later "Left=2" is neither changed nor removed.
    parameter.WriteInteger("LEFT", 5);
    EXPECT_EQ(parameter.Lines(), (Lines{"LEFT=5", "Left=2"}));
    // Case is all that is ignored.
    parameter.WriteText("LEFT ", "x");
    parameter.WriteText("ＬＥＦＴ", "y");
    EXPECT_EQ(parameter.Lines(), (Lines{"LEFT=5", "Left=2", "LEFT =x", "ＬＥＦＴ=y"}));
    // Case is folded beyond ASCII, so the full-width small letters find the full-width capitals.
    // They do not match the ASCII "LEFT", which comes earlier in the list.
    EXPECT_EQ(parameter.ReadText("ｌｅｆｔ"), "y");
}

// An unknown name goes to the end of the list, and a known one is rewritten where it stands. The
// last write therefore lands between "header" and "footer" and takes over the new spelling "top".
TEST(ParamListTest, WritesAppendNewNamesAndKeepThePlaceOfOldOnes) {
    TParameter parameter(nullptr);
    parameter.Add("header");
    parameter.WriteInteger("Top", 1);
    parameter.Add("footer");
    parameter.WriteInteger("Width", 2);
    parameter.WriteInteger("top", -3);
    EXPECT_EQ(parameter.Lines(), (Lines{"header", "top=-3", "footer", "Width=2"}));
}

TEST(ParamListTest, ANameWithEqualsSignIsNeverFound) {
    TParameter parameter(nullptr);
    // A name ends at the first equals sign, so this line is the name "a" with the value "b=c".
    parameter.Add("a=b=c");
    EXPECT_EQ(MessageOf<EValueName>([&] { parameter.ReadText("a=b"); }),
              "Name 'a=b' is not found in parameters.");
    EXPECT_EQ(parameter.ReadText("a"), "b=c");
}

// Decimal text may have leading spaces and one sign, but no tab before it and no space after it.
// Hexadecimal text starts with $, x or 0x in either case and takes no sign. It is read as a 32-bit
// pattern: $FFFFFFFF is -1 and $80000000 is INT32_MIN, while $100000000 needs a 33rd bit and is
// refused. Leading zeros do not count towards the size in either form. Full-width digits are not
// digits here.
TEST(ParamListTest, IntegerTextRules) {
    const struct {
        std::string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {" 42", 42},
        {"   +42", 42},
        {"42 ", std::nullopt},
        {"\t42", std::nullopt},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0000000000002147483647", INT32_MAX},
        {"99999999999999999999", std::nullopt},
        {"$1f", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$000000000001", 1},
        {"$100000000", std::nullopt},
        {"-0x10", std::nullopt},
        {"-$10", std::nullopt},
        {"+$10", std::nullopt},
        {"$-1", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1e3", std::nullopt},
        {"１２", std::nullopt},
        {"$1g", std::nullopt},
        {" ", std::nullopt},
    };
    for (const auto& c : cases) {
        TParameter parameter(nullptr);
        parameter.WriteText("N", c.text);
        if (c.value) {
            EXPECT_EQ(parameter.ReadInteger("N"), *c.value) << c.text;
        } else {
            // The error quotes the text exactly as it was stored, surrounding blanks included.
            EXPECT_EQ(MessageOf<EConvertError>([&] { parameter.ReadInteger("N"); }),
                      "'" + c.text + "' は整数ではありません");
        }
    }
}

TEST(ParamListTest, IntegersWriteAsPlainDecimal) {
    TParameter parameter(nullptr);
    for (const std::int32_t value : {0, 7, -7, INT32_MAX, INT32_MIN}) {
        parameter.WriteInteger("N", value);
        // The name stays the same, so each write replaces the previous one and the last line is
        // the one just written. INT32_MIN is included because its magnitude does not fit in an
        // int32.
        EXPECT_EQ(parameter.Lines().back(), "N=" + std::to_string(value));
        EXPECT_EQ(parameter.ReadInteger("N"), value);
    }
}

// Reading looks for each style's name as a substring, so brackets, commas and order do not matter,
// and even "xfsUnderliney" counts as underline. The search does respect case: "[FSBOLD]" gives no
// style. All four styles together are 15.
TEST(ParamListTest, FontStylesAreFoundAnywhereInTheText) {
    const struct {
        std::string text;
        TFontStyles styles;
    } cases[] = {
        {"fsBold", fsBold},
        {"[FSBOLD]", 0},
        {"[fsBold,fsItalic,fsUnderline,fsStrikeOut]", 15},
        {"fsStrikeOut fsItalic", fsItalic | fsStrikeOut},
        {"xfsUnderliney", fsUnderline},
        {"[]", 0},
    };
    for (const auto& c : cases) {
        TParameter parameter(nullptr);
        parameter.WriteText("S", c.text);
        EXPECT_EQ(parameter.ReadFontStyle("S"), c.styles) << c.text;
    }
}

// Writing always uses brackets and the order bold, italic, underline, strikeout, separated by
// commas without blanks.
TEST(ParamListTest, FontStylesRoundTripInTheirTextForm) {
    const std::string texts[] = {"[]", "[fsBold]", "[fsItalic,fsStrikeOut]",
                                 "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"};
    const TFontStyles styles[] = {0, fsBold, fsItalic | fsStrikeOut, 15};
    TParameter parameter(nullptr);
    for (int i = 0; i < 4; ++i) {
        parameter.WriteFontStyle("S", styles[i]);
        EXPECT_EQ(parameter.Lines(), Lines{"S=" + texts[i]});
    }
    // Bits above the lowest four have no name in the text and are lost without an error: 16 comes
    // back as 0 and 17 as 1.
    for (int set = 0; set < 256; ++set) {
        parameter.WriteFontStyle("S", static_cast<TFontStyles>(set));
        EXPECT_EQ(parameter.ReadFontStyle("S"), set & 15) << set;
    }
}

TEST(ParamListTest, RawLineOperations) {
    TParameter parameter(nullptr);
    parameter.Add("b=1");
    parameter.Add("b=1");
    parameter.Insert(0, "a");
    // An index equal to the count is allowed and appends; the list holds three lines at this
    // point. The insertion at 1 then moves the later lines down. Raw operations accept duplicates
    // and lines without a name.
    parameter.Insert(3, "c");
    parameter.Insert(1, "=");
    EXPECT_EQ(parameter.Lines(), (Lines{"a", "=", "b=1", "b=1", "c"}));
    EXPECT_EQ(parameter.GetCount(), 5);
    parameter.Delete(4);
    parameter.Delete(0);
    EXPECT_EQ(parameter.Lines(), (Lines{"=", "b=1", "b=1"}));
    parameter.Clear();
    EXPECT_EQ(parameter.GetCount(), 0);
}

TEST(ParamListTest, OnlyACallOfAddGoesThroughAdd) {
    // A descendant's Add sees the lines given to Add, not those that writes or Insert append.
    class TCountingParameter : public TParameter {
    public:
        using TParameter::TParameter;
        void Add(const std::string& line) override {
            ++adds;
            // The override has to pass the line on, as the base method is what stores it.
            TParameter::Add(line);
        }
        int adds = 0;
    };
    TCountingParameter parameter(nullptr);
    parameter.Add("header");
    parameter.WriteText("A", "1");
    // Inserting at the count has the same effect on the list as Add but does not call it, so the
    // counter stays at 1 while the list grows to three lines.
    parameter.Insert(parameter.GetCount(), "footer");
    EXPECT_EQ(parameter.adds, 1);
    EXPECT_EQ(parameter.Lines(), (Lines{"header", "A=1", "footer"}));
    EXPECT_EQ(parameter.ReadText("a"), "1");
}

// With two lines, Insert takes 0 to 2 and Delete takes 0 to 1, so 2 is an error only for Delete.
// The cases share one component, and the lines are compared after each failure, so a partial
// change would show at once.
TEST(ParamListTest, IndexesOutOfRangeLeaveTheListAlone) {
    TParameter parameter(nullptr);
    parameter.Add("x=1");
    parameter.Add("y=2");
    const struct {
        bool insert;
        std::int32_t index;
    } cases[] = {{true, -1}, {true, 3},         {false, -1},
                 {false, 2}, {true, INT32_MIN}, {false, INT32_MAX}};
    for (const auto& c : cases) {
        const std::string message = MessageOf<EStringListError>(
            [&] { c.insert ? parameter.Insert(c.index, "z") : parameter.Delete(c.index); });
        EXPECT_EQ(message,
                  "リストのインデックスが範囲を超えています (" + std::to_string(c.index) + ")");
        EXPECT_EQ(parameter.Lines(), (Lines{"x=1", "y=2"}));
    }
    // An empty list has no index that Delete accepts, not even 0.
    TParameter empty(nullptr);
    EXPECT_EQ(MessageOf<EStringListError>([&] { empty.Delete(0); }),
              "リストのインデックスが範囲を超えています (0)");
}

} // namespace
