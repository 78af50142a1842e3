// SPDX-License-Identifier: MIT
// Files no editor would write: Load still splits them by the line rules, the
// lines read by name, and Save writes back exactly those lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/files/TempFolder.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

using Lines = std::vector<std::string>;

const std::string kFileName = "Wexo.ini";

struct HostileFile {
    std::string name;
    std::string bytes;
    Lines lines;
};

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::string WithCrLf(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::vector<HostileFile> HostileFiles() {
    return {
        {"NulFirst", std::string("\0a=1\r\nb=2\r\n", 11), {}},
        {"CrOnly", "a=1\rb=2\r\rc", {"a=1", "b=2", "", "c"}},
        {"LfCrMix", "a\n\rb\n\r\n\rc\r\n\n", {"a", "", "b", "", "", "c", ""}},
        {"SubBytes",
         "\x1A\x1A=\x1A\r\n\x1A\r\x1A=\n=\x1A\r\n\x1A",
         {"\x1A\x1A=\x1A", "\x1A", "\x1A=", "=\x1A", "\x1A"}},
        {"BadUtf8",
         "\xff=1\r\n\xc3=2\n\xe3\x81=3\r\xc3\xa9\xff=4",
         {"\xff=1", "\xc3=2", "\xe3\x81=3", "\xc3\xa9\xff=4"}},
    };
}

class HostileLoadTest : public testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        parameter_.SetDir(folder_.Path().string());
        parameter_.SetFileName(kFileName);
    }

    void WriteParameterFile(const std::string& bytes) {
        std::ofstream(folder_ / kFileName, std::ios::binary) << bytes;
    }
    void ExpectRoundTrip(const std::string& bytes, const Lines& lines) {
        WriteParameterFile(bytes);
        parameter_.Load();
        EXPECT_TRUE(parameter_.Lines() == lines);
        parameter_.Save();
        EXPECT_TRUE(ReadParameterFile() == WithCrLf(lines));
    }
    std::string ReadParameterFile() {
        std::ifstream stream(folder_ / kFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    TTempFolder folder_;
    TParameter parameter_{nullptr};
};

TEST_P(HostileLoadTest, LoadsByTheLineRulesAndSavesEveryLineWithCrLf) {
    ExpectRoundTrip(GetParam().bytes, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLoadTest, testing::ValuesIn(HostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) {
                             return info.param.name;
                         });

// The two large cases are built only in the tests that use them.
TEST_F(HostileLoadTest, MillionEmptyLines) {
    ExpectRoundTrip(Repeat("\r\n", 1000000), Lines(1000000));
}

TEST_F(HostileLoadTest, OneLongLineWithoutEnd) {
    const std::string line = "k=" + std::string(4 << 20, 'v');
    ExpectRoundTrip(line, {line});
}

TEST_F(HostileLoadTest, NamesThatAreNoTextAreFoundByTheirBytes) {
    WriteParameterFile("\xff=1\r\n\xc3=2\r\n\xe3\x81=3\r\n\xc3\xa9\xff=4\r\n\x1A\x1A=\x1A\r\n");
    parameter_.Load();
    EXPECT_EQ(parameter_.ReadInteger("\xff"), 1);
    EXPECT_EQ(parameter_.ReadInteger("\xc3"), 2);
    EXPECT_EQ(parameter_.ReadInteger("\xe3\x81"), 3);
    EXPECT_EQ(parameter_.ReadInteger("\xc3\xa9\xff"), 4);
    EXPECT_EQ(parameter_.ReadText("\x1A\x1A"), "");
    EXPECT_THROW(parameter_.ReadText("\xfe"), EValueName);
    EXPECT_THROW(parameter_.ReadText("\xc3\xa9"), EValueName);
}

// A pipe without a writer would hold Load for ever, and an endless device would
// fill the memory: neither is a file that can be opened as a parameter file.
TEST_F(HostileLoadTest, APipeOrADeviceAtThePathCannotBeOpened) {
    const std::string path = folder_ / kFileName;
    const std::function<void()> makeHostileEntries[] = {
        [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
    };
    parameter_.Add("kept");
    // Should Load block again, the alarm ends the test instead of the suite's time-out.
    ::alarm(30);
    for (const auto& makeHostileEntry : makeHostileEntries) {
        std::filesystem::remove(path);
        makeHostileEntry();
        try {
            parameter_.Load();
            ADD_FAILURE() << "a pipe or device loaded as a parameter file";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.Message(), "ファイル " + parameter_.GetFullName() + " は開けません");
        }
        EXPECT_EQ(parameter_.Lines(), Lines{"kept"});
    }
    ::alarm(0);
}

} // namespace
