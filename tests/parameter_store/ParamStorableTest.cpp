// SPDX-License-Identifier: MIT
// Whatever the store accepts comes back from its file as it was written; what
// would not come back is refused, and the list stays as it was.
#include <wexo/Param.h>

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "tests/parameter_store/ErrorMessage.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

const std::string kEqualsSign = "it holds \"=\", and a name ends at its first \"=\".";
const std::string kCr =
    "it holds a line break (CR), which would split its line in the parameter file.";
const std::string kLf =
    "it holds a line break (LF), which would split its line in the parameter file.";
const std::string kNul = "it holds a NUL byte, which would end the parameter file's content.";

TEST(ParamStorableTest, TextThatWouldNotComeBackIsRefused) {
    const struct {
        std::function<void(TParameter&)> call;
        std::string message;
    } cases[] = {
        {[](TParameter& p) { p.WriteText("a=b", "c"); },
         "Name 'a=b' cannot be stored: " + kEqualsSign},
        {[](TParameter& p) { p.WriteText("=", "c"); }, "Name '=' cannot be stored: " + kEqualsSign},
        {[](TParameter& p) { p.WriteText("x\ny", "c"); }, "Name 'x\\ny' cannot be stored: " + kLf},
        {[](TParameter& p) { p.WriteInteger("x\r", 1); }, "Name 'x\\r' cannot be stored: " + kCr},
        {[](TParameter& p) { p.WriteFontStyle(std::string("x\0", 2), fsBold); },
         "Name 'x\\0' cannot be stored: " + kNul},
        // The first refused byte is the one named; the name is looked at before the value.
        {[](TParameter& p) { p.WriteText("a\n=b", "c\r"); },
         "Name 'a\\n=b' cannot be stored: " + kLf},
        {[](TParameter& p) { p.WriteText("x", "a\nFontColor=255"); },
         "The value of 'x' cannot be stored: " + kLf},
        {[](TParameter& p) { p.WriteText("x", "a\r"); },
         "The value of 'x' cannot be stored: " + kCr},
        {[](TParameter& p) { p.WriteText("New", std::string("a\0b", 3)); },
         "The value of 'New' cannot be stored: " + kNul},
        {[](TParameter& p) { p.Add("x\nFontColor=255"); },
         "Line 'x\\nFontColor=255' cannot be stored: " + kLf},
        {[](TParameter& p) { p.Add(std::string(1, '\0')); },
         "Line '\\0' cannot be stored: " + kNul},
        {[](TParameter& p) { p.Insert(0, "a\r\nb"); }, "Line 'a\\r\\nb' cannot be stored: " + kCr},
        {[](TParameter& p) { p.Insert(3, "\n"); }, "Line '\\n' cannot be stored: " + kLf},
    };
    const Lines lines = {"header", "x=1", "a=b=c"};
    for (const auto& c : cases) {
        TParameter parameter(nullptr);
        for (const std::string& line : lines) {
            parameter.Add(line);
        }
        EXPECT_EQ(MessageOf<EUnstorableText>([&] { c.call(parameter); }), c.message);
        EXPECT_EQ(parameter.Lines(), lines) << c.message;
    }
}

// Texts are looked at several bytes at a time: the first refused byte is found wherever it
// lies, and the bytes beside the refused ones pass.
TEST(ParamStorableTest, TheFirstRefusedByteIsFoundWhereverItLies) {
    const std::string allowed = "\t\x01\x0B\x0C\x0E\x1F<>a\xC3";
    for (std::size_t length = 1; length <= 40; ++length) {
        std::string text;
        for (std::size_t at = 0; at < length; ++at) {
            text += allowed[at % allowed.size()];
        }
        TParameter parameter(nullptr);
        parameter.WriteText(text, text);
        EXPECT_EQ(parameter.ReadText(text), text) << length;
        for (std::size_t at = 0; at < length; ++at) {
            const struct {
                char refused;
                const std::string& why;
            } refusals[] = {{'\n', kLf}, {'\r', kCr}, {'\0', kNul}, {'=', kEqualsSign}};
            for (const auto& [refused, why] : refusals) {
                std::string value = text;
                value[at] = refused;
                // A later refused byte is not the one named.
                if (at + 1 < length) {
                    value.back() = '\r';
                }
                EXPECT_THROW(parameter.WriteText(value, "x"), EUnstorableText) << length << at;
                if (refused != '=') {
                    EXPECT_EQ(MessageOf<EUnstorableText>([&] { parameter.WriteText("x", value); }),
                              "The value of 'x' cannot be stored: " + why)
                        << length << " " << at;
                }
            }
        }
        EXPECT_EQ(parameter.Lines(), Lines{text + "=" + text});
    }
}

TEST(ParamStorableTest, AnIndexOutOfRangeIsReportedBeforeTheLine) {
    TParameter parameter(nullptr);
    EXPECT_EQ(MessageOf<EStringListError>([&] { parameter.Insert(1, "a\nb"); }),
              "リストのインデックスが範囲を超えています (1)");
}

// The texts of the random calls are made of these: the refused bytes, the empty-value
// marker, letters in both cases (beyond ASCII too), a blank and a byte that does not decode.
const std::string kPieces[] = {"a",    "A", "b", "=", "\r",  "\n", std::string(1, '\0'),
                               "\x1A", " ", "é", "É", "\xFF"};

std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 3);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) {
        text += kPieces[piece(random)];
    }
    return text;
}

// One call of a random kind; a successful typed write must read back at once.
void RandomCall(TParameter& parameter, std::mt19937& random) {
    const std::int32_t count = parameter.GetCount();
    const std::string name = RandomText(random);
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
    case 0:
        parameter.Add(RandomText(random));
        break;
    case 1:
        parameter.Insert(std::uniform_int_distribution<std::int32_t>(-1, count + 1)(random),
                         RandomText(random));
        break;
    case 2:
        parameter.Delete(std::uniform_int_distribution<std::int32_t>(-1, count)(random));
        break;
    case 3: {
        const std::string value = RandomText(random);
        parameter.WriteText(name, value);
        // The marker alone is how the empty text is stored, so it reads as the empty text.
        EXPECT_EQ(parameter.ReadText(name), value == "\x1A" ? "" : value);
        break;
    }
    case 4: {
        const std::int32_t value = std::uniform_int_distribution<std::int32_t>(INT32_MIN)(random);
        parameter.WriteInteger(name, value);
        EXPECT_EQ(parameter.ReadInteger(name), value);
        break;
    }
    case 5:
        parameter.DeleteValue(name);
        EXPECT_FALSE(parameter.ValueExists(name));
        break;
    default: {
        const auto value = static_cast<TFontStyles>(std::uniform_int_distribution(0, 255)(random));
        parameter.WriteFontStyle(name, value);
        EXPECT_EQ(parameter.ReadFontStyle(name), value & 15);
    }
    }
}

TEST(ParamStorableTest, WhateverCallsSucceedSaveAndLoadGiveTheSameLines) {
    TTempFolder folder;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName("p.ini");
        for (int call = 0; call < 30; ++call) {
            const Lines before = parameter.Lines();
            try {
                RandomCall(parameter, random);
            } catch (const EUnstorableText&) {
                ASSERT_EQ(parameter.Lines(), before) << "seed " << seed;
            } catch (const EStringListError&) {
                ASSERT_EQ(parameter.Lines(), before) << "seed " << seed;
            }
        }
        parameter.Save();
        TParameter reloaded(nullptr);
        reloaded.SetDir(folder.Path());
        reloaded.SetFileName("p.ini");
        reloaded.Load();
        ASSERT_EQ(reloaded.Lines(), parameter.Lines()) << "seed " << seed;
    }
}

} // namespace
