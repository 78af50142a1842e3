// SPDX-License-Identifier: MIT
// Names chosen offline to share home slots under an unkeyed hash: the index
// hashes under a key of the process's own, so each of them is still found in a
// few probes instead of a scan.
#include "parameter_store/internal/LineStore.h"

#include <gtest/gtest.h>

#include "tests/parameter_store/CraftedNames.h"

namespace wexo::internal {

// The index slots that a lookup of `name` looks at.
struct TLineStoreProbes {
    static std::size_t ToFind(const TLineStore& store, std::string_view name) {
        return store.FindFirstLine(name).probes;
    }
};

} // namespace wexo::internal

using namespace wexo;

namespace {

constexpr std::size_t kNames = 1000;

TEST(CraftedNamesTest, NamesSharingOneHomeUnderAnUnkeyedHashTakeFewProbes) {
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
        std::size_t probes = 0;
        // Backwards, so that no lookup is answered by the line after the one before.
        for (std::size_t line = names.size(); line-- > 0;) {
            ASSERT_EQ(store->Find(names[line]), line);
            probes += internal::TLineStoreProbes::ToFind(*store, names[line]);
        }
        // A scan looks at about half of the names for each; a hash that holds, at two
        // or three on average at the table's fullest.
        EXPECT_LE(probes, 8 * kNames) << probes;
    }
}

} // namespace
