// SPDX-License-Identifier: MIT
#include "platform/locale/Locale.h"

#include <gtest/gtest.h>

#include "tests/platform/locale/FoldKeyProperty.h"

using namespace wexo;

namespace {

// Run with LC_ALL=tr_TR.UTF-8: the dotted and the dotless i are letters of their own.
TEST(TurkishCaseFolding, DottedAndDotlessIAreTwoLetters) {
    const struct {
        std::string left;
        std::string right;
        bool same;
    } cases[] = {
        {"I", "ı", true},
        {"İ", "i", true},
        {"I", "i", false},
        {"ID", "ıd", true},
        {"Left", "LEFT", true},
        {"Width", "WIDTH", false},
        {"ΣΊΣΥΦΟΣ", "Σίσυφος", true},
        {"SIß", "sıss", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameTextIgnoringCase(c.left, c.right), c.same) << c.left << " / " << c.right;
        ExpectFoldKeyAgrees(c.left, c.right);
    }
    // The last kind holds the two UTF-8 bytes of ı on their own, so joined pieces may form that
    // letter or leave a broken sequence.
    ExpectFoldKeyAgreesOnRandomTexts({{"i", "I", "ı", "İ"}, {"a", "A"}, {"\xC4", "\xB1"}});
}

} // namespace
