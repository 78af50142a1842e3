// SPDX-License-Identifier: MIT
// A typed write as long as the loaded line it replaces is written over it, any other
// into the store's own bytes; the old line, its line end and the lines around it must
// not show in the list, in a lookup or in the saved file either way.
#include <wexo/Param.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

std::string WithCrLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class RewriteInPlaceTest : public testing::Test {
protected:
    void SetUp() override {
        parameter_.SetDir(folder_.Path().string());
        parameter_.SetFileName("p.ini");
    }
    void Load(const std::string& bytes) {
        WriteFile(folder_ / "p.ini", bytes);
        parameter_.Load();
    }
    // The list as it is, as it is saved, and as it loads again.
    void ExpectLines(const Lines& lines, const std::string& where) {
        EXPECT_EQ(parameter_.Lines(), lines) << where;
        parameter_.Save();
        EXPECT_EQ(ReadAll(folder_ / "p.ini"), WithCrLf(lines)) << where;
        TParameter loaded(nullptr);
        loaded.SetDir(folder_.Path().string());
        loaded.SetFileName("p.ini");
        loaded.Load();
        EXPECT_EQ(loaded.Lines(), lines) << where;
    }

    TTempFolder folder_;
    TParameter parameter_{nullptr};
};

// Every kind of line end, and a last line without one, under values shorter by
// one and by more, as long, and longer; then back again, where the first
// writes left the lines in the store's own text. A file of CR LF ends alone is
// saved from the store's text as it is while no line changes its length.
TEST_F(RewriteInPlaceTest, EveryLineEndAndNeighbourStaysWhateverTheNewLength) {
    const std::vector<std::string> names = {"cr", "lf", "crlf", "empty", "last"};
    for (const auto& [file, value] : std::vector<std::pair<std::string, std::string>>{
             {"cr=1234\rlf=1234\ncrlf=1234\r\nempty=\r\nlast=1234", "123"},
             {"cr=1234\rlf=1234\ncrlf=1234\r\nempty=\r\nlast=1234", "1"},
             {"cr=1234\rlf=1234\ncrlf=1234\r\nempty=\r\nlast=1234", "1234"},
             {"cr=1234\rlf=1234\ncrlf=1234\r\nempty=\r\nlast=1234", "123456"},
             {"cr=1234\r\nlf=1234\r\ncrlf=1234\r\nempty=1234\r\nlast=1234\r\n", "4321"},
         }) {
        Load(file);
        for (const std::string& name : names) {
            parameter_.WriteText(name, value);
        }
        Lines expected;
        for (const std::string& name : names) {
            expected.push_back(name + "=" + value);
            EXPECT_EQ(parameter_.ReadText(name), value);
        }
        ExpectLines(expected, "value " + value);
        for (const std::string back : {"1", "1234567", "12"}) {
            for (const std::string& name : names) {
                parameter_.WriteText(name, back);
            }
            Lines again;
            for (const std::string& name : names) {
                again.push_back(name + "=" + back);
                EXPECT_EQ(parameter_.ReadText(name), back);
            }
            ExpectLines(again, "value " + value + " then " + back);
        }
    }
}

// Names and values of every length, beyond the widest piece moved at once, are written
// whole, in place when they fit; a merged save compares theirs with the whole values before.
TEST_F(RewriteInPlaceTest, NamesAndValuesOfEveryLengthAreWrittenWhole) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
    Lines base;
    Lines ours;
    Lines theirs;
    Lines overwritten;
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string name = "N" + letters.substr(0, length);
        const std::string value = letters.substr(1, length);
        // Longer, as long and shorter by turns.
        const std::string written = std::string(length + 1 - length % 3, 'w');
        base.push_back(name + "=" + value);
        ours.push_back(name + "=" + written);
        theirs.push_back(name + "=" + (length % 2 == 0 ? value : "theirs"));
        if (length % 2 != 0) {
            overwritten.push_back(name);
        }
    }
    Load(WithCrLf(base));
    for (const std::string& line : ours) {
        const std::size_t equals = line.find('=');
        parameter_.WriteText(line.substr(0, equals), line.substr(equals + 1));
    }
    EXPECT_EQ(parameter_.Lines(), ours);
    WriteFile(folder_ / "p.ini", WithCrLf(theirs));
    EXPECT_EQ(parameter_.SaveMerged(), overwritten);
    ExpectLines(ours, "merged");
}

// The name is written as the caller gives it; the index finds the line by
// either spelling, and the next line of the same name stays the second.
TEST_F(RewriteInPlaceTest, TheNameTakesTheCallersCaseAndKeepsItsPlace) {
    Load("Left=100\r\nleft=2\r\nTop=3\r\n");
    parameter_.WriteText("LEFT", "7");
    EXPECT_EQ(parameter_.ReadText("left"), "7");
    parameter_.Delete(0);
    EXPECT_EQ(parameter_.ReadText("Left"), "2");
    ExpectLines({"left=2", "Top=3"}, "after the delete");
}

// A spelling of another length that folds to the same name (ﬁ is three bytes, FI two)
// moves the "=" of a line written over in its place.
TEST_F(RewriteInPlaceTest, ANameOfAnotherLengthInTheSameLineLengthMovesItsEquals) {
    Load("ﬁle=ab\r\nTop=3\r\n");
    parameter_.WriteText("FILE", "abc");
    EXPECT_EQ(parameter_.ReadText("file"), "abc");
    ExpectLines({"FILE=abc", "Top=3"}, "after the write");
}

// Lines whose end is not CR LF, and lines that no longer follow each other in
// one text, are saved as the lines they are.
TEST_F(RewriteInPlaceTest, ASaveOfLinesFromBothTextsWritesEveryLine) {
    std::string file;
    Lines expected;
    for (int line = 0; line < 3000; ++line) {
        file += "n" + std::to_string(line) + "=v\n";
        expected.push_back("n" + std::to_string(line) + "=v");
    }
    Load(file);
    ExpectLines(expected, "lone LF");
    Load(file);
    for (int line = 0; line < 3000; line += 2) {
        parameter_.WriteText("n" + std::to_string(line), "longer");
        expected[static_cast<std::size_t>(line)] = "n" + std::to_string(line) + "=longer";
    }
    ExpectLines(expected, "every other line moved");
}

} // namespace
