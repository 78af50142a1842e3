// SPDX-License-Identifier: MIT
// What a merged save takes as changed by name: the first change of each name since the
// base, with the caller's spelling and the value before it, whatever followed it (deletes,
// re-adds, other spellings, a Clear, a Save, many repeats).
#include <wexo/Param.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

// More than the store keeps of repeated changes before it closes them up.
constexpr int kManyRepeats = 10000;

// Numbered(2) gives "K0=0\r\nK1=1\r\n"; a count of zero gives an empty file.
std::string Numbered(int count) {
    std::string content;
    for (int line = 0; line < count; ++line) {
        content += "K" + std::to_string(line) + "=" + std::to_string(line) + "\r\n";
    }
    return content;
}

// K0=x to K999=x without K3.
std::string AddedButK3() {
    std::string lines;
    for (int line = 0; line < 1000; ++line) {
        if (line != 3) {
            lines += "K" + std::to_string(line) + "=x\r\n";
        }
    }
    return lines;
}

TEST(ChangesByNameTest, TheMergeTakesTheFirstChangeOfEachNameSinceTheBase) {
    const struct {
        const char* what;
        std::string base;
        std::function<void(TParameter&)> change;
        // Written over the file after the change has run, so it also replaces what a Save inside
        // the change wrote.
        std::string theirs;
        // Names as our own line spells them at the end, not as first written: after "A" and then
        // "a", the report says "a".
        Lines overwritten;
        std::string merged;
    } cases[] = {
        {"written, deleted, re-added in another spelling",
         "A=1\r\nB=1\r\n",
         [](TParameter& p) {
             p.WriteText("a", "2");
             p.DeleteValue("A");
             p.WriteText("A", "3");
         },
         "A=9\r\nB=1\r\n",
         {"A"},
         "A=3\r\nB=1\r\n"},
        {"written back to its value at the base",
         "A=1\r\nB=1\r\n",
         [](TParameter& p) {
             // B ends at its value at the base, so it counts as unchanged: the other writer's 9
             // stands and nothing is overwritten.
             p.WriteText("b", "2");
             p.WriteText("B", "1");
         },
         "A=1\r\nB=9\r\n",
         {},
         "A=1\r\nB=9\r\n"},
        {"changed before a Save, back to the old value after it",
         "A=1\r\n",
         [](TParameter& p) {
             // The Save makes A=2 the new base. Measured from there, the 1 is a change and
             // overwrites the 5; measured from the loaded A=1 it would be none, and the 5 would
             // win.
             p.WriteText("A", "2");
             p.Save();
             p.WriteText("A", "1");
         },
         "A=5\r\n",
         {"A"},
         "A=1\r\n"},
        {"one of many names changed before a Save and after it",
         Numbered(1000),
         [](TParameter& p) {
             p.WriteText("K7", "x");
             p.Save();
             p.WriteText("K7", "y");
         },
         "K7=z\r\n",
         {"K7"},
         "K7=y\r\n"},
        {"every name changed before a Save, one after it",
         Numbered(1000),
         [](TParameter& p) {
             // After the Save these writes are part of the base. If they still counted, the 999
             // names missing from the other file would come back as K0=x and so on, and be
             // reported as conflicts.
             for (int line = 0; line < 1000; ++line) {
                 p.WriteText("K" + std::to_string(line), "x");
             }
             p.Save();
             p.WriteText("K7", "y");
         },
         "K7=z\r\n",
         {"K7"},
         "K7=y\r\n"},
        {"deleted and re-added many times",
         "A=1\r\nB=1\r\n",
         [](TParameter& p) {
             p.WriteText("a", "2");
             // The last round leaves A=9999 against 1 at the base. New0 to New2 are deleted under
             // another spelling in the round that adds them, so they are absent both at the base
             // and now, and the other writer's New1 stays.
             for (int round = 0; round < kManyRepeats; ++round) {
                 p.DeleteValue("A");
                 p.WriteText("A", std::to_string(round));
                 p.WriteText("New" + std::to_string(round % 3), "n");
                 p.DeleteValue("new" + std::to_string(round % 3));
             }
         },
         "A=9\r\nB=1\r\nNew1=theirs\r\n",
         {"A"},
         "A=" + std::to_string(kManyRepeats - 1) + "\r\nB=1\r\nNew1=theirs\r\n"},
        {"a name changed, names added after it, one of them deleted",
         "A=1\r\n",
         [](TParameter& p) {
             p.WriteText("A", "2");
             for (int line = 0; line < 1000; ++line) {
                 p.WriteText("K" + std::to_string(line), "x");
             }
             // K3 is absent at the base and again at the end, so the file keeps the other writer's
             // K3, while the 999 other names are appended in list order.
             p.DeleteValue("K3");
             p.WriteText("a", "3");
         },
         "A=9\r\nK3=theirs\r\n",
         {"a"},
         "a=3\r\nK3=theirs\r\n" + AddedButK3()},
        {"merged once with another writer's change, changed by them after it",
         "A=1\r\n",
         [](TParameter& p) {
             p.WriteText("A", "2");
             // The first merge keeps both A=2 and B=5 and becomes the base. A later 7 for A is
             // then the other writer's change alone, so it is taken without a conflict.
             WriteFile(p.GetFullName(), "A=1\r\nB=5\r\n");
             p.SaveMerged();
         },
         "A=7\r\nB=5\r\n",
         {},
         "A=7\r\nB=5\r\n"},
        // A Clear is a change by position, so the whole list goes; the name changed by
        // name before it still counts with its value at the base.
        {"changed before a Clear",
         "A=1\r\nB=2\r\n",
         [](TParameter& p) {
             // A counts with 1 at the base, which the file still has, so replacing it is no
             // conflict. B goes with the cleared list although the file moved it from 2 to 3, so B
             // is reported.
             p.WriteText("a", "5");
             p.Clear();
             p.Add("A=5");
         },
         "A=1\r\nB=3\r\n",
         {"B"},
         "A=5\r\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TTempFolder folder;
        WriteFile(folder / "Wexo.ini", each.base);
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName("Wexo.ini");
        parameter.Load();
        // The change runs while the file still holds the base, and the other writer's text lands
        // only afterwards, so the merge sees both sides depart from the same base.
        each.change(parameter);
        WriteFile(folder / "Wexo.ini", each.theirs);
        EXPECT_EQ(parameter.SaveMerged(), each.overwritten);
        EXPECT_EQ(FileContent(folder / "Wexo.ini"), each.merged);
    }
}

} // namespace
