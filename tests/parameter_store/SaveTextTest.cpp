// SPDX-License-Identifier: MIT
// A save writes the store's own bytes where they are the file's text, else the text joined line
// by line: either must be the lines with CR LF after each, whatever writes, inserts and deletes
// came before, and pieces of it hash as it does.
#include <wexo/Param.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "parameter_store/internal/ContentHash.h"
#include "parameter_store/internal/LineStore.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;
using namespace wexo::internal;

namespace {

// The expected text comes from Count() and Line() alone, independent of how the store keeps its
// bytes. The last line gets CR LF too, and a store without lines gives the empty text.
std::string LinesWithCrLf(const TLineStore& store) {
    std::string text;
    for (std::size_t position = 0; position < store.Count(); ++position) {
        text.append(store.Line(position)).append("\r\n");
    }
    return text;
}

// Binary mode keeps CR LF as the two bytes they are, so the comparison sees the line ends
// themselves.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Random writes of every length, appends, inserts and deletes on a file of CR LF ends.
TEST(SaveTextTest, TheSavedTextIsTheLinesAfterEveryChange) {
    // A fixed seed repeats the same draws, so the round and change in a failure message can be
    // reached again.
    std::mt19937 random(17);
    // Draws from 0 to count - 1. The count must be at least 1, as 0 - 1 would wrap to the largest
    // size; hence the check of Count() before a delete and the + 1 for an insert.
    const auto below = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 40; ++round) {
        std::string file;
        for (int line = 0; line < 60; ++line) {
            // Sixty lines share forty possible names, so some names repeat in each file, and a
            // value may be empty.
            file += "n" + std::to_string(below(40)) + "=" + std::string(below(12), 'v') + "\r\n";
        }
        TLineStore store(file);
        for (int change = 0; change < 150; ++change) {
            // n40 to n44 are never in the loaded file, so changes also meet names it lacks.
            const std::string name = "n" + std::to_string(below(45));
            switch (below(8)) {
            case 0:
                store.Append(name + "=" + std::string(below(6), 'a'));
                break;
            case 1:
                store.Insert(below(store.Count() + 1), "inserted " + std::string(below(4), 'i'));
                break;
            case 2:
                if (store.Count() > 0) {
                    store.Delete(below(store.Count()));
                }
                break;
            case 3:
                store.DeleteName(name);
                break;
            // Draws 4 to 7 land here, half of the changes. Values of 0 to 13 bytes against the
            // loaded 0 to 11 come out shorter, as long and longer.
            default:
                store.WriteValue(name, std::string(below(14), 'w'));
                break;
            }
            const std::string text = store.FileText();
            ASSERT_EQ(text, LinesWithCrLf(store)) << "round " << round << " change " << change;
            // The store may have no whole text to offer, but one it offers must equal the joined
            // text.
            if (const std::optional<std::string_view> whole = store.WholeText()) {
                ASSERT_EQ(*whole, text) << "round " << round << " change " << change;
            }
        }
    }
}

// Lines read with other ends than CR LF are not the loaded bytes as they are.
TEST(SaveTextTest, OtherLineEndsAreWrittenAsCrLf) {
    TLineStore store("a=1\nb=2\r\n");
    store.WriteValue("b", "");
    EXPECT_FALSE(store.WholeText());
    EXPECT_EQ(store.FileText(), "a=1\r\nb=\r\n");
}

// Any split of the bytes into pieces hashes as the bytes whole.
TEST(SaveTextTest, TheHashOfPiecesIsTheHashOfTheirBytes) {
    std::mt19937 random(5);
    std::string bytes(700, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    for (int split = 0; split < 200; ++split) {
        // The view is made before the cut: substr on the string itself would return a temporary
        // that the view would outlive. Length 0 can occur and leaves no pieces at all.
        const std::string_view all = std::string_view(bytes).substr(0, random() % bytes.size());
        std::vector<std::string_view> pieces;
        for (std::size_t at = 0; at < all.size();) {
            // A draw of 0 adds an empty piece, which must not alter the hash. The last piece is
            // cut to what remains: with 10 bytes left, a draw of 50 takes 10.
            const std::size_t size = std::min<std::size_t>(random() % 90, all.size() - at);
            pieces.push_back(all.substr(at, size));
            at += size;
        }
        EXPECT_EQ(ContentHash(pieces), ContentHash(all)) << all.size();
    }
}

class SaveTextSaveTest : public testing::Test {
protected:
    void SetUp() override {
        parameter_.SetDir(folder_.Path().string());
        parameter_.SetFileName("p.ini");
    }

    TTempFolder folder_;
    TParameter parameter_{nullptr};
};

// Both saves write what the list holds after each kind of change.
TEST_F(SaveTextSaveTest, SavedBytesAreTheLines) {
    const std::string file = "a=1234\r\nb=1234\r\nc=1234\r\nd=1234\r\n";
    const std::vector<std::pair<std::string, std::function<void(TParameter&)>>> cases = {
        {"shorter", [](TParameter& p) { p.WriteText("b", "1"); }},
        {"longer", [](TParameter& p) { p.WriteText("b", "123456"); }},
        {"as long", [](TParameter& p) { p.WriteText("b", "4321"); }},
        {"shorter twice",
         [](TParameter& p) {
             p.WriteText("b", "12");
             p.WriteText("b", "1");
         }},
        {"shorter then longer",
         [](TParameter& p) {
             // The second value outgrows the first, two bytes after one, yet stays shorter than
             // the four loaded.
             p.WriteText("a", "1");
             p.WriteText("a", "12");
         }},
        {"appended",
         [](TParameter& p) {
             p.WriteText("e", "5");
             p.WriteText("c", "3");
         }},
        {"deleted",
         [](TParameter& p) {
             // This moves "d" from index 2 + 1 to 2, and the write must still find it by name.
             p.Delete(1);
             p.WriteText("d", "");
         }},
        {"first and last deleted",
         [](TParameter& p) {
             // The last line goes first: after Delete(0) only indexes 0 to 2 would remain.
             p.Delete(3);
             p.Delete(0);
         }},
        {"every line deleted", [](TParameter& p) { p.Clear(); }},
    };
    for (const auto& [what, change] : cases) {
        for (const bool merged : {false, true}) {
            // The component is shared by all cases, so each run restores the file and loads it
            // again. Nobody else writes before the save, so a merged save has no foreign changes
            // to take in.
            WriteFile(folder_ / "p.ini", file);
            parameter_.Load();
            change(parameter_);
            std::string expected;
            for (const std::string_view line : parameter_.Lines()) {
                expected.append(line).append("\r\n");
            }
            // Both branches must be void; the cast drops the list of names SaveMerged returns.
            merged ? static_cast<void>(parameter_.SaveMerged()) : parameter_.Save();
            EXPECT_EQ(ReadAll(folder_ / "p.ini"), expected) << what << (merged ? " merged" : "");
            // A component's own save must not look to it like a change by another writer.
            EXPECT_FALSE(parameter_.FileChanged()) << what;
        }
    }
}

} // namespace
