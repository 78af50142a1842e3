// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <filesystem>
#include <regex>

#include "platform/shell/SettingsBroadcast.h"
#include "platform/ui/Font.h"

using namespace wexo;

namespace {

// The identifier of a folder line, read back from its hexadecimal digits.
int FolderLineId(const std::string& line) {
    // "1AH = ..." gives 26, so lines can be compared as numbers.
    return std::stoi(line.substr(0, 2), nullptr, 16);
}

TEST_F(FrameFormTest, TheListingShowsTheTimeAnEmptyLineAndTheFoldersThatExist) {
    for (const char* folder : {"Desktop", ".local/share/Trash", ".config"}) {
        std::filesystem::create_directories(home_.Path() / folder);
    }
    KeepParametersInTemp();
    const std::time_t before = std::time(nullptr);
    application_->ShowMainForm();
    const std::time_t after = std::time(nullptr);

    const std::vector<std::string> lines = ListedLines();
    // The time, the empty line and the four folder lines required below make six; stopping here
    // also keeps the indexing that follows within range.
    ASSERT_GE(lines.size(), 6u);
    ASSERT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})")))
        << lines[0];
    std::tm shown{};
    ASSERT_NE(strptime(lines[0].c_str(), "%Y/%m/%d %H:%M:%S", &shown), nullptr);
    // Lets mktime work out whether daylight saving time applies. The zero left by the initialiser
    // would claim that it does not and could shift the result by an hour.
    shown.tm_isdst = -1;
    EXPECT_GE(std::mktime(&shown), before);
    EXPECT_LE(std::mktime(&shown), after);
    EXPECT_EQ(lines[1], "");

    const std::regex folderLine(R"([0-9A-F]{2}H = CSIDL_[A-Z_]+ : /.*)");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], folderLine)) << lines[i];
        if (i > 2) {
            EXPECT_LT(FolderLineId(lines[i - 1]), FolderLineId(lines[i])) << lines[i];
        }
    }
    const std::string home = home_.Path().string();
    const std::vector<std::string> required = {
        "00H = CSIDL_DESKTOP : " + home + "/Desktop",
        "0AH = CSIDL_BITBUCKET : " + home + "/.local/share/Trash",
        "10H = CSIDL_DESKTOPDIRECTORY : " + home + "/Desktop",
        "1AH = CSIDL_APPDATA : " + home + "/.config",
    };
    auto next = lines.begin() + 2;
    for (const std::string& line : required) {
        // Each search goes on from the last hit, so the lines must also appear in this order.
        // Other folder lines may stand between them.
        next = std::find(next, lines.end(), line);
        EXPECT_NE(next, lines.end()) << line;
    }
    for (const char* absent : {"01H", "05H", "20H", "22H"}) {
        for (const std::string& line : lines) {
            // rfind with position 0 can match only at the start of the line, so this refuses the
            // identifier as a prefix and ignores it elsewhere.
            EXPECT_NE(line.rfind(absent, 0), 0u) << line;
        }
    }
}

TEST_F(FrameFormTest, TheDateTimeLineUsesTheSeparatorsReadAtTheLastSettingsChange) {
    KeepParametersInTemp();
    EXPECT_EQ(application_->DateSeparator(), '/');
    const char* const userLocale = std::getenv("LC_ALL");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string previous = userLocale != nullptr ? userLocale : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The locale is put back right after this, before the window is shown, so the dots in the
    // listing can only come from separators remembered at the broadcast.
    BroadcastSettingsChange();
    if (userLocale != nullptr) {
        ::setenv("LC_ALL", previous.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    EXPECT_EQ(application_->DateSeparator(), '.');
    EXPECT_EQ(application_->TimeSeparator(), ':');

    application_->ShowMainForm();
    const std::string dateTime = ListedLines().at(0);
    EXPECT_TRUE(std::regex_match(dateTime, std::regex(R"(\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2})")))
        << dateTime;
}

TEST_F(FrameFormTest, TheListBoxTakesTheEditBoxsWholeFont) {
    KeepParametersInTemp();
    // Set before the show, when the list box takes over the font; the comparison covers name,
    // height, style, character set and colour together.
    const TFont edited{"IPAGothic", -15, fsItalic, SHIFTJIS_CHARSET, RGBColor(0, 0, 255)};
    SetFont(*form_->Edit1(), edited);
    application_->ShowMainForm();
    EXPECT_EQ(FontOf(*form_->ListBox1()), edited);
}

} // namespace
