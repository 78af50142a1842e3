// SPDX-License-Identifier: MIT
#include "platform/locale/Locale.h"

#include <gtest/gtest.h>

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
    {"σ", "ς", false},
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

TEST(CaseFoldingTest, FoldKeyAgreesWithTheComparison) {
    for (const TComparison& c : kComparisons) {
        ExpectFoldKeyAgrees(c.left, c.right);
    }
    ExpectFoldKeyAgreesOnRandomTexts({{"a", "A"},
                                      {"k", "K", "\u212A"},
                                      {"ä", "Ä"},
                                      {"σ", "Σ", "ς"},
                                      {"ａ", "Ａ", "a"},
                                      {"ア", "ｱ", "あ"},
                                      {"\xFF", "\xC3", "\x80"},
                                      {" ", "="}});
}

} // namespace
