// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/DateTimeText.h"
#include "platform/ui/ErrorText.h"

using namespace wexo;

namespace {

// Checks the rules by which the user interface words its texts: the application title taken from a
// path, the period put after an error message, the startup error report and the date pattern. The
// functions are called directly with literal input, without an application object. The startup
// report also shows the period rule at work, since its message part goes through the same ending.
TEST(ApplicationTitleTest, FollowsTheExecutableFileName) {
    // The title is the file name up to its first dot, with the first letter kept and the rest in
    // lower case, beyond ASCII too: my.tool.exe gives my.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/wexo/Wexo.exe", "Wexo"}, {"/opt/wexo/WEXO.EXE", "Wexo"},
        {"/opt/wexo/wexo.exe", "wexo"}, {"/opt/wexo/my.tool.exe", "my"},
        {"/usr/bin/Wexo", "Wexo"},      {"Wexo", "Wexo"},
        {"/opt/ÄBÇ.bin", "Äbç"},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(ApplicationTitle(path), title) << path;
    }
}

TEST(ErrorDisplayTextTest, AppendsAPeriodAfterBytesAboveIt) {
    // The last byte decides: above '.' (0x2E) a period follows, so '/' (0x2F) gets one and '-'
    // (0x2D) does not. The Japanese full stop ends in byte 0x82 and gets one as well.
    const std::pair<const char*, const char*> cases[] = {
        {"Name 'Left' is not found in parameters.", "Name 'Left' is not found in parameters."},
        {"'x1' は整数ではありません", "'x1' は整数ではありません."},
        {"", ""},
        {"Stop!", "Stop!"},
        {"trailing blank ", "trailing blank "},
        {"(x)", "(x)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"abc", "abc."},
        {"42", "42."},
        {"終わりました。", "終わりました。."},
        {"/", "/."},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorDisplayText(message), shown) << message;
    }
}

TEST(StartupErrorTextTest, NamesClassModuleAddressAndMessage) {
    const std::string text =
        StartupErrorText("EResNotFound", "Wexo", reinterpret_cast<const void*>(0x1234),
                         "TFrameForm リソースが見つかりません");
    EXPECT_EQ(text, "EResNotFoundがモジュール Wexo の 0x1234 で発生しました。\n"
                    "TFrameForm リソースが見つかりません.");
    // A null address is written as (nil), and a message that ends in a period gets no second one.
    EXPECT_EQ(StartupErrorText("Exception", "Wexo", nullptr, "done."),
              "Exceptionがモジュール Wexo の (nil) で発生しました。\ndone.");
}

TEST(DateTimeTextTest, FillsThePatternWithSeparators) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so this is January 2024.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss", time, '/', ':'), "2024/01/05 07:08:09");
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss", time, '.', '-'), "2024.01.05 07-08-09");
}

} // namespace
