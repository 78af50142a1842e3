// SPDX-License-Identifier: MIT
#include "platform/locale/Locale.h"

#include <gtest/gtest.h>

#include "platform/locale/internal/KeyedHash.h"
#include "tests/platform/locale/FoldKeyProperty.h"

using namespace wexo;

namespace {

struct TComparison {
    std::string left;
    std::string right;
    bool same;
};

const TComparison kComparisons[] = {
    {"", "", true},
    {"Left", "LEFT", true},
    {"left", "Left", true},
    {"Left", "Left ", false},
    {" Left", "Left", false},
    {"Left", "Lef", false},
    {"a", "", false},
    {"Äpfel", "äPFEL", true},
    {"ÉTÉ", "été", true},
    {"ΣΟΦΙΑ", "σοφια", true},
    {"σ", "ς", true}, // Unicode's full case folding joins what lower case keeps apart
    {"ΣΊΣΥΦΟΣ", "Σίσυφος", true},
    {"STRASSE", "straße", true},
    {"ﬁle", "FILE", true},
    {"µ", "μ", true}, // the micro sign and the Greek letter
    {"ς", "σς", false},
    {"Ａｂｃ", "ａＢＣ", true}, // full-width letters have case too
    {"Ａ", "A", false},         // full-width against half-width
    {"ア", "ｱ", false},         // katakana against half-width katakana
    {"あ", "ア", false},        // hiragana against katakana
    {"適当な文字", "適当な文字", true},
    {"a b", "a\u3000b", false}, // the ideographic blank is another blank
    {"\xFF", "\xFF", true},     // bytes that do not decode compare as bytes
    {"\xFF", "\xFE", false},
    {"\xC3", "\xC3\xA4", false}, // a broken sequence is not the character
    {"\xC3\x84", "\xC3\xA4", true},
    {"\xC3"
     "A",
     "\xC3"
     "a",
     true},
    {"\xC0\x80", "\xC0\x80", true}, // an overlong form stays bytes
    {"\xED\xA0\x80", "\xED\xA0\x80", true},
    {"a=b", "A=B", true},
};

TEST(CaseFoldingTest, IgnoresLetterCaseAndNothingElse) {
    for (const TComparison& c : kComparisons) {
        EXPECT_EQ(SameTextIgnoringCase(c.left, c.right), c.same) << c.left << " / " << c.right;
        EXPECT_EQ(SameTextIgnoringCase(c.right, c.left), c.same) << c.right << " / " << c.left;
    }
}

// The hash takes ASCII text in words, short text without a loop; each must give the
// keyed hash of the fold key, whatever the length and wherever a byte beyond ASCII is.
TEST(CaseFoldingTest, HashIsTheKeyedHashOfTheFoldKey) {
    const std::string letters = "KeY=0aZz_-.~\x7F\x01";
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string text;
        for (std::size_t at = 0; at < length; ++at) {
            text += letters[(at * 7 + length) % letters.size()];
        }
        for (std::size_t wide = 0; wide <= length; ++wide) {
            const std::string each =
                wide == length ? text : text.substr(0, wide) + "\xC3\x84" + text.substr(wide);
            EXPECT_EQ(CaseFoldHash(each),
                      internal::KeyedHash(internal::ProcessHashKey(), CaseFoldKey(each)))
                << '"' << each << '"';
        }
    }
}

TEST(CaseFoldingTest, FoldKeyAgreesWithTheComparison) {
    for (const TComparison& c : kComparisons) {
        ExpectFoldKeyAgrees(c.left, c.right);
    }
    ExpectFoldKeyAgreesOnRandomTexts({{"a", "A"},
                                      {"k", "K", "\u212A"},
                                      {"ä", "Ä"},
                                      {"σ", "Σ", "ς"},
                                      {"ss", "ß", "SS", "ẞ", "s", "S"},
                                      {"fi", "ﬁ", "FI", "f"},
                                      {"ａ", "Ａ", "a"},
                                      {"ア", "ｱ", "あ"},
                                      {"\xFF", "\xC3", "\x80"},
                                      {" ", "="}});
}

} // namespace
