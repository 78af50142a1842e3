// SPDX-License-Identifier: MIT
#include "platform/base/Format.h"

#include <gtest/gtest.h>

using namespace wexo;

// Checks the exact text for string, signed decimal and eight-digit hexadecimal placeholders,
// including an empty argument and Japanese text around a placeholder.
TEST(FormatTest, FillsPlaceholders) {
    EXPECT_EQ(Format("Name '%s' is not found in parameters.", "Left"),
              "Name 'Left' is not found in parameters.");
    EXPECT_EQ(Format("OLE エラー %.8X", 0x80004002u), "OLE エラー 80004002");
    EXPECT_EQ(Format("%s", ""), "");
    EXPECT_EQ(Format("(%d)", -1), "(-1)");
}
