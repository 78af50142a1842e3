// SPDX-License-Identifier: MIT
// Names chosen offline to share home slots under an unkeyed hash: the index
// hashes under a key of the process's own, so they spread over its table instead of
// piling up in one place of it.
#include "parameter_store/internal/LineStore.h"

#include <set>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "tests/parameter_store/CraftedNames.h"

using namespace wexo;

namespace {

constexpr std::size_t kNames = 1000;

TEST(CraftedNamesTest, NamesSharingOneHomeUnderAnUnkeyedHashSpreadOverTheIndex) {
    const std::vector<std::string> names = NamesSharingUnkeyedHomes(kNames, 11);
    std::string content;
    internal::TLineStore appended;
    for (const std::string& name : names) {
        content += name + "=1\r\n";
        appended.Append(name + "=1");
    }
    // Loaded in one piece, and written one by one as a program adds its settings.
    const internal::TLineStore loaded(content);
    for (const internal::TLineStore* store :
         {&loaded, static_cast<const internal::TLineStore*>(&appended)}) {
        for (std::size_t line = names.size(); line-- > 0;) {
            ASSERT_EQ(store->Find(names[line]), line);
        }
    }
    // The index's table places a name by the high bits of its hash: 2048 places for a
    // thousand names, of which an unkeyed hash would give these one.
    std::set<std::uint64_t> places;
    for (const std::string& name : names) {
        places.insert(CaseFoldHash(name) >> 53);
    }
    EXPECT_GE(places.size(), kNames / 2) << places.size();
}

} // namespace
