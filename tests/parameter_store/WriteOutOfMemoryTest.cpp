// SPDX-License-Identifier: MIT
// A typed write or delete that runs out of memory, at any of its allocations, changes
// nothing: neither the lines nor what a merged save takes as changed since the base.
#include <wexo/Param.h>

#include <functional>
#include <new>

#include <gtest/gtest.h>

#include "tests/parameter_store/FailingAllocator.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

TEST(WriteOutOfMemoryTest, AFailedChangeIsNoChangeForAMergedSave) {
    const struct {
        const char* what;
        std::function<void(TParameter&)> change;
    } cases[] = {
        {"a value that moves", [](TParameter& p) { p.WriteText("A", "a longer value"); }},
        // Longer than a string holds without an allocation of its own.
        {"a new name", [](TParameter& p) { p.WriteText("New", std::string(40, 'n')); }},
        {"a delete", [](TParameter& p) { p.DeleteValue("A"); }},
    };
    const std::string theirs = "A=2\r\nB=2\r\nNew=2\r\n";
    for (const auto& each : cases) {
        long failures = 0;
        for (long allocations = 0;; ++allocations) {
            TTempFolder folder;
            const std::string path = folder / "Wexo.ini";
            WriteFile(path, "A=1\r\nB=1\r\n");
            TParameter parameter(nullptr);
            parameter.SetDir(folder.Path());
            parameter.SetFileName("Wexo.ini");
            parameter.Load();
            FailAllocationAfter(allocations);
            try {
                each.change(parameter);
            } catch (const std::bad_alloc&) {
            }
            StopFailingAllocations();
            if (!AllocationFailed()) {
                break;
            }
            ++failures;
            ASSERT_EQ(parameter.Lines(), (Lines{"A=1", "B=1"})) << each.what << allocations;
            // Another writer changed every name meanwhile: nothing of ours goes over theirs.
            WriteFile(path, theirs);
            EXPECT_EQ(parameter.SaveMerged(), Lines{}) << each.what << " " << allocations;
            EXPECT_EQ(FileContent(path), theirs) << each.what << " " << allocations;
        }
        EXPECT_GE(failures, 1) << each.what;
    }
}

} // namespace
