// SPDX-License-Identifier: MIT
#include "platform/shell/ShellLink.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "platform/com/ComPtr.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/shell/LnkInfo.h"

using namespace wexo;

namespace {

// A little-endian number of `size` bytes.
std::uint32_t NumberAt(const std::string& bytes, std::size_t offset, std::size_t size = 4) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < size; ++index) {
        // The cast through unsigned char keeps a byte such as 0x80 from being sign-extended over
        // the higher bytes. The bytes 4C 01 give 0x4C | 0x01 << 8 = 0x14C. `at` throws when the
        // file is shorter than expected, and `size` may be 4 at most, since the result has 32
        // bits.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + index)))
                 << (8 * index);
    }
    return value;
}

// Save takes its file name in UTF-16, while the tests build their paths as narrow strings.
std::u16string Utf16(const std::string& path) {
    return std::filesystem::path(path).u16string();
}

// One shell link object with both of its interfaces, as a client holds them.
struct TShellLinkClient {
    TComPtr<IUnknown> object;
    TComPtr<IShellLinkA> link;
    TComPtr<IPersistFile> persist;

    // Both interfaces come from the same object, so what is set through `link` is what `persist`
    // saves. COM has to be initialized before a client is made: the fixture does it for the tests,
    // and the child process does it for itself. The checks are EXPECT because ASSERT cannot be
    // used in a constructor.
    TShellLinkClient() {
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr,
                                   CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                   object.Put()),
                  S_OK);
        EXPECT_EQ(object->QueryInterface(IShellLinkA::Iid, link.Put()), S_OK);
        EXPECT_EQ(object->QueryInterface(IPersistFile::Iid, persist.Put()), S_OK);
    }

    // Only the result of Save comes back. A refusal by one of the setters is not reported here, so
    // the test about refused text calls them directly.
    HRESULT Write(const std::string& target, const std::string& folder, const std::string& path) {
        link->SetPath(target);
        link->SetWorkingDirectory(folder);
        return persist->Save(Utf16(path), false);
    }
};

// Initialization and its counterpart enclose each test body. Clients are locals of the body, so
// they release their interfaces before TearDown closes COM.
class ShellLinkObject : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }

    TTempFolder folder_;
};

} // namespace

TEST_F(ShellLinkObject, ShortcutReadsBackInLnkinfo) {
    struct TCase {
        std::string target;
        std::string workingDirectory;
        std::string fileName;
    };
    // The cases cover plain ASCII, several scripts, characters that separate paths on Windows but
    // are ordinary in a Linux name, a file name with outer spaces, and a target of 1 + 300 + 1 +
    // 40 = 342 bytes, which is beyond the 260 characters of the Windows MAX_PATH.
    const TCase cases[] = {
        {"/opt/tools/Wexo", "/opt/tools/", "Wexo.lnk"},
        {"/opt/ツール/テスト", "/opt/ツール/", "TParameter のテスト.lnk"},
        {"/srv/Ünïcødé/ελληνικά/приложение", "/srv/Ünïcødé/ελληνικά/", "Ωμέγα ∞.lnk"},
        {"/tmp/a\\b:c d/prog", "/tmp/a\\b:c d/", " spaced .lnk"},
        {"/" + std::string(300, 'x') + "/" + std::string(40, 'y'),
         "/" + std::string(300, 'x') + "/", "long.lnk"},
    };
    for (const TCase& each : cases) {
        const std::string path = folder_ / each.fileName;
        // A new client for each case, so that no property of the case before can stand in for one
        // that was not stored.
        TShellLinkClient client;
        ASSERT_EQ(client.Write(each.target, each.workingDirectory, path), S_OK) << path;
        const TLnkInfo info = ReadWithLnkinfo(path);
        ASSERT_TRUE(info.readable) << info.report;
        EXPECT_EQ(info.localPath, each.target) << info.report;
        EXPECT_TRUE(info.hasWorkingDirectory) << info.report;
        EXPECT_EQ(info.workingDirectory, each.workingDirectory) << info.report;
    }
}

TEST_F(ShellLinkObject, FileLayout) {
    const std::string path = folder_ / "layout.lnk";
    ASSERT_EQ(TShellLinkClient().Write("/opt/ツール/Wexo", "/opt/ツール/", path), S_OK);
    const std::string bytes = FileContent(path);

    EXPECT_EQ(NumberAt(bytes, 0), 0x4Cu);
    // The length of 16 is given because the bytes contain NULs: without it the string would end
    // after the first three.
    EXPECT_EQ(bytes.substr(4, 16), std::string("\x01\x14\x02\x00\x00\x00\x00\x00"
                                               "\xC0\x00\x00\x00\x00\x00\x00\x46",
                                               16));
    // The bit 0x10 goes with the working directory: the test that saves without one expects the
    // same flags less this bit.
    EXPECT_EQ(NumberAt(bytes, 0x14), 0x02u | 0x10u | 0x80u);
    EXPECT_EQ(NumberAt(bytes, 0x3C), 1u) << "show command";

    // The LinkInfo block starts right behind the header of 0x4C bytes, and the offsets inside it
    // count from its own start, not from that of the file.
    const std::size_t linkInfo = 0x4C;
    const std::uint32_t linkInfoSize = NumberAt(bytes, linkInfo);
    EXPECT_EQ(NumberAt(bytes, linkInfo + 4), 0x24u) << "LinkInfo header size";
    EXPECT_EQ(NumberAt(bytes, linkInfo + 8), 1u) << "VolumeID and local base path";
    EXPECT_EQ(NumberAt(bytes, linkInfo + 12), 0x24u) << "VolumeID right after the header";
    // The comparison runs to the first NUL, so it also shows that the stored path is terminated.
    EXPECT_STREQ(bytes.c_str() + linkInfo + NumberAt(bytes, linkInfo + 16), "/opt/ツール/Wexo");

    // The working directory: a count of UTF-16 units, then the units, no NUL.
    const std::size_t workingDirectory = linkInfo + linkInfoSize;
    const std::u16string expected = u"/opt/ツール/";
    // "/opt/ツール/" has 9 units, so the count is 9 and 18 bytes of text follow it. A wrong count
    // ends the test here, before the loop reads units at places that mean something else.
    ASSERT_EQ(NumberAt(bytes, workingDirectory, 2), expected.size());
    for (std::size_t unit = 0; unit < expected.size(); ++unit) {
        EXPECT_EQ(NumberAt(bytes, workingDirectory + 2 + 2 * unit, 2), expected[unit]);
    }
    const std::size_t terminalBlock = workingDirectory + 2 + 2 * expected.size();
    // Four zero bytes close the file and nothing comes after them; with the 9 units above they
    // begin 20 bytes behind the start of the working directory.
    EXPECT_EQ(bytes.size(), terminalBlock + 4);
    EXPECT_EQ(NumberAt(bytes, terminalBlock), 0u);
}

// lnkinfo 20181227 decodes UTF-16 surrogate pairs wrongly (U+1F600 comes out as U+1F201),
// so characters beyond the basic plane are compared with the compiler's own UTF-16.
TEST_F(ShellLinkObject, CharactersBeyondTheBasicPlaneAreSurrogatePairs) {
    const std::string path = folder_ / "😀.lnk";
    ASSERT_EQ(TShellLinkClient().Write("/home/😀/bin/app", "/home/😀/bin/", path), S_OK);
    const std::string bytes = FileContent(path);
    // Writes each unit with its low byte first, the order used in the file, whatever the byte
    // order of the machine.
    const auto utf16Bytes = [](std::u16string_view text) {
        std::string encoded;
        for (char16_t unit : text) {
            encoded += static_cast<char>(unit & 0xFF);
            encoded += static_cast<char>(unit >> 8);
        }
        return encoded;
    };
    EXPECT_NE(bytes.find(utf16Bytes(u"/home/😀/bin/app")), std::string::npos);
    // The count is searched together with the text, so a count of characters, 12, would not be
    // found. The explicit length of 2 keeps the zero byte of the count.
    EXPECT_NE(bytes.find(std::string("\x0D\x00", 2) + utf16Bytes(u"/home/😀/bin/")),
              std::string::npos)
        << "13 units: the emoji counts two";
}

TEST_F(ShellLinkObject, EmptyWorkingDirectoryIsLeftOut) {
    const std::string path = folder_ / "bare.lnk";
    // The target is a bare name, which is accepted as it stands; only the folder is empty.
    ASSERT_EQ(TShellLinkClient().Write("Wexo", "", path), S_OK);
    const TLnkInfo info = ReadWithLnkinfo(path);
    ASSERT_TRUE(info.readable) << info.report;
    EXPECT_EQ(info.localPath, "Wexo");
    EXPECT_FALSE(info.hasWorkingDirectory) << info.report;
    EXPECT_EQ(NumberAt(FileContent(path), 0x14), 0x02u | 0x80u);
}

TEST_F(ShellLinkObject, SavingAgainReplacesTheShortcut) {
    const std::string path = folder_ / "again.lnk";
    ASSERT_EQ(TShellLinkClient().Write("/first/one", "/first/", path), S_OK);
    ::chmod(path.c_str(), 0600);
    // The second save comes from a new object and meets a file whose mode was narrowed to 0600. It
    // has to replace the content and leave the mode alone, so a replacement file with default
    // permissions would fail the last check.
    ASSERT_EQ(TShellLinkClient().Write("/second/two", "/second/", path), S_OK);
    EXPECT_EQ(ReadWithLnkinfo(path).localPath, "/second/two");
    EXPECT_EQ(PermissionBits(path), 0600u);
}

TEST_F(ShellLinkObject, TextThatNoShortcutHoldsKeepsThePropertyAsItWas) {
    TShellLinkClient client;
    ASSERT_EQ(client.link->SetPath("/kept/target"), S_OK);
    ASSERT_EQ(client.link->SetWorkingDirectory("/kept/"), S_OK);
    // The length 9 keeps the NUL and what follows it in the view. The second literal is split
    // because "b" is a hexadecimal digit and would be taken into the escape. C0 AF is an overlong
    // encoding of "/", which is not valid UTF-8.
    for (const std::string_view refused : {std::string_view("/cut\0here", 9),
                                           std::string_view("/bad\xFF"
                                                            "byte"),
                                           std::string_view("/overlong\xC0\xAF")}) {
        EXPECT_EQ(client.link->SetPath(refused), E_INVALIDARG);
        EXPECT_EQ(client.link->SetWorkingDirectory(refused), E_INVALIDARG);
    }
    const std::string path = folder_ / "kept.lnk";
    // The properties are checked through a saved file: each refused call must have left the
    // earlier value whole, neither cleared nor partly overwritten.
    ASSERT_EQ(client.persist->Save(Utf16(path), false), S_OK);
    const TLnkInfo info = ReadWithLnkinfo(path);
    EXPECT_EQ(info.localPath, "/kept/target");
    EXPECT_EQ(info.workingDirectory, "/kept/");
}

TEST_F(ShellLinkObject, FailedSavesWriteNothing) {
    std::filesystem::create_directory(folder_ / "taken.lnk");
    struct TCase {
        const char* situation;
        std::u16string fileName;
        HRESULT expected;
    };
    const std::u16string folder = Utf16(folder_.Path().string());
    // The first three names are well formed and fail in the file system; 300 letters and ".lnk"
    // exceed the usual limit of 255 bytes for a name. The other three are refused as names. The
    // length 13 counts "/cut", the NUL and "rest.lnk", so that the name is not cut short at the
    // NUL.
    const TCase cases[] = {
        {"missing folder", folder + u"/missing/x.lnk", STG_E_CANTSAVE},
        {"folder at the path", folder + u"/taken.lnk", STG_E_CANTSAVE},
        {"name too long", folder + u"/" + std::u16string(300, u'n') + u".lnk", STG_E_CANTSAVE},
        {"NUL inside the name", folder + std::u16string(u"/cut\0rest.lnk", 13), STG_E_INVALIDNAME},
        {"lone surrogate", folder + u"/\xD800.lnk", STG_E_INVALIDNAME},
        {"empty name", u"", STG_E_INVALIDNAME},
    };
    for (const TCase& each : cases) {
        TShellLinkClient client;
        client.link->SetPath("/opt/app");
        EXPECT_EQ(client.persist->Save(each.fileName, false), each.expected) << each.situation;
    }
    // Counting all entries also catches a temporary or partial file left under another name.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "only the folder made beforehand";
}

TEST_F(ShellLinkObject, SaveWithoutTargetFails) {
    const std::string path = folder_ / "nowhere.lnk";
    TShellLinkClient client;
    // Nothing was given to SetPath, which is a different error from a failed write, and no empty
    // file may be left behind.
    EXPECT_EQ(client.persist->Save(Utf16(path), false), E_UNEXPECTED);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ShellLinkObject, UnwritableFolderFailsTheSave) {
    const std::string locked = folder_ / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    // The save runs without privileges because the superuser may write to a folder of mode 0555.
    // The outcome comes back as a status: 0 for the expected error, 1 for any other result.
    const int status = RunAsUnprivileged([&locked] {
        CoInitialize(nullptr);
        TShellLinkClient client;
        client.link->SetPath("/opt/app");
        const HRESULT result = client.persist->Save(Utf16(locked + "/x.lnk"), false);
        return result == STG_E_CANTSAVE ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}
