// SPDX-License-Identifier: MIT
// A Load that runs out of memory, at any of its allocations, leaves every line
// and every lookup as it was before.
#include <wexo/Param.h>

#include <new>

#include <gtest/gtest.h>

#include "tests/parameter_store/FailingAllocator.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

std::string Settings(const std::string& prefix, int count) {
    std::string content = "header line\r\n";
    for (int line = 0; line < count; ++line) {
        content += prefix + std::to_string(line) + "=value " + std::to_string(line) + "\r\n";
    }
    return content;
}

TEST(LoadOutOfMemoryTest, AFailedLoadLeavesTheLinesAndLookupsAsTheyWere) {
    TTempFolder folder;
    WriteFile(folder / "Wexo.ini", Settings("Old", 2000));
    TParameter parameter(nullptr);
    parameter.SetDir(folder.Path());
    parameter.SetFileName("Wexo.ini");
    parameter.Load();
    // Lines of their own storage beside the loaded ones.
    parameter.WriteText("Old7", "written");
    parameter.Add("Added=1");
    const std::vector<std::string> before = parameter.Lines();

    WriteFile(folder / "Wexo.ini", Settings("New", 5000));
    long failures = 0;
    for (long allocations = 0;; ++allocations) {
        FailAllocationAfter(allocations);
        try {
            parameter.Load();
        } catch (const std::bad_alloc&) {
        }
        StopFailingAllocations();
        if (!AllocationFailed()) {
            break;
        }
        ++failures;
        ASSERT_EQ(parameter.Lines(), before) << "allocation " << allocations;
        for (int line = 0; line < 2000; line += 7) {
            const std::string value = line == 7 ? "written" : "value " + std::to_string(line);
            ASSERT_EQ(parameter.ReadText("old" + std::to_string(line)), value);
        }
        ASSERT_EQ(parameter.ReadInteger("ADDED"), 1);
        ASSERT_THROW(parameter.ReadText("New1"), EValueName);
    }
    // The file, its lines and their index each need memory of their own.
    EXPECT_GE(failures, 3);
    EXPECT_EQ(parameter.GetCount(), 5001);
    EXPECT_EQ(parameter.ReadText("new4999"), "value 4999");
}

} // namespace
