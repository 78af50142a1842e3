// SPDX-License-Identifier: MIT
#pragma once

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"

using namespace wexo;

// The fold key must agree with the comparison on every pair, and the hash with the key.
inline void ExpectFoldKeyAgrees(const std::string& left, const std::string& right) {
    const bool same = SameTextIgnoringCase(left, right);
    EXPECT_EQ(same, CaseFoldKey(left) == CaseFoldKey(right))
        << '"' << left << "\" and \"" << right << '"';
    if (same) {
        EXPECT_EQ(CaseFoldHash(left), CaseFoldHash(right)) << '"' << left << '"';
    }
}

// Random pairs of texts built from pieces that differ in case, width, kana type
// and validity, so that both equal and unequal pairs come up often; and random
// byte soup, so that broken sequences meet characters at every boundary.
inline void ExpectFoldKeyAgreesOnRandomTexts(const std::vector<std::vector<std::string>>& kinds) {
    std::mt19937 random(20261222);
    const std::string bytes = "aA\xC3\xA4\x84\xFF\xE2\x80\xAA\xCE\xA3\xC4\xB1\xB0 =";
    for (int round = 0; round < 20000; ++round) {
        std::string left;
        std::string right;
        const int pieces = static_cast<int>(random() % 5);
        for (int piece = 0; piece < pieces; ++piece) {
            const auto& kind = kinds[random() % kinds.size()];
            left += kind[random() % kind.size()];
            const auto& other = random() % 8 == 0 ? kinds[random() % kinds.size()] : kind;
            right += other[random() % other.size()];
        }
        ExpectFoldKeyAgrees(left, right);
        std::string soupLeft;
        std::string soupRight;
        for (int i = static_cast<int>(random() % 7); i > 0; --i) {
            soupLeft += bytes[random() % bytes.size()];
            soupRight += bytes[random() % bytes.size()];
        }
        ExpectFoldKeyAgrees(soupLeft, soupRight);
        ExpectFoldKeyAgrees(soupLeft, left);
    }
}
