// SPDX-License-Identifier: MIT
#include "platform/shell/Utf16.h"

#include <gtest/gtest.h>
#include <string>

using namespace wexo;

using namespace std::string_literals;

// Converts text to UTF-16 and back, comparing the result with the original, and checks that
// malformed input in either direction gives no value instead of a replacement character. Empty
// text and an inner NUL are valid.
TEST(Utf16, WellFormedTextRoundTrips) {
    for (const std::string& text :
         {""s, "Wexo.lnk"s, "TParameter のテスト"s, "Ωμέγα ∞"s, "😀 and 𠮷"s, "a\0b"s}) {
        const std::optional<std::u16string> unicode = Utf8ToUtf16(text);
        ASSERT_TRUE(unicode) << text;
        EXPECT_EQ(Utf16ToUtf8(*unicode), text);
    }
    EXPECT_EQ(Utf8ToUtf16("テ😀"), std::u16string(u"テ\xD83D\xDE00"));
}

// Among these are an overlong form, a cut sequence, an encoded surrogate and a value above
// U+10FFFF.
TEST(Utf16, MalformedTextGivesNothing) {
    for (const char* malformed : {"\xFF", "\xC0\xAF", "\xE3\x83", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\x80", "\xE3\x41\x41"}) {
        EXPECT_EQ(Utf8ToUtf16(malformed), std::nullopt) << malformed;
    }
    for (const char16_t* malformed : {u"\xD800", u"\xDC00", u"\xD800x", u"x\xDFFF\xD800"}) {
        EXPECT_EQ(Utf16ToUtf8(malformed), std::nullopt);
    }
}
