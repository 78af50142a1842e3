// SPDX-License-Identifier: MIT
#include "internal/ShellLinkFormat.h"

#include <cstdint>
#include <utility>

namespace wexo::internal {

namespace {

// Builds the bytes of a shortcut file in memory, strictly in file order: header, link info, the
// working directory if there is one, terminal block. ShellLinkFileContent hands one writer to each
// step, so the order of the calls is the layout of the file. The flags in the header must agree
// with the sections written after it, since a reader learns from them which ones to expect.
// Nothing is patched afterwards: sizes and offsets are worked out before the bytes they describe.
constexpr std::uint32_t kHeaderSize = 0x4C;
// 00021401-0000-0000-C000-000000000046 in its stored byte order.
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kShowNormal = 1;

// With the two offsets of the UTF-16 strings.
constexpr std::uint32_t kLinkInfoHeaderSize = 0x24;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr std::uint32_t kVolumeIdHeaderSize = 0x10;
constexpr std::uint32_t kDriveFixed = 3;

// Splits numbers by shifting, so the output is the same whatever the byte order of the machine:
// U32(0x4C) appends 4C 00 00 00.
class TLittleEndianWriter {
public:
    void U16(std::uint16_t value) {
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
    void Bytes(std::string_view bytes) { bytes_ += bytes; }
    void Bytes(const unsigned char* bytes, std::size_t count) {
        bytes_.append(reinterpret_cast<const char*>(bytes), count);
    }
    void TerminatedText(std::string_view text) {
        Bytes(text);
        Zeros(1);
    }
    void Units(std::u16string_view text) {
        for (char16_t unit : text) {
            U16(unit);
        }
    }
    void TerminatedUnits(std::u16string_view text) {
        Units(text);
        U16(0);
    }

    // Moves the buffer out, so this must be the last call on the writer.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// The fields must add up to kHeaderSize: 4+16+4+4+24+4+4+4+2+10 = 76 = 0x4C bytes.
void WriteHeader(TLittleEndianWriter& out, std::uint32_t linkFlags) {
    out.U32(kHeaderSize);
    out.Bytes(kLinkClsid, sizeof kLinkClsid);
    out.U32(linkFlags);
    out.U32(0);    // file attributes
    out.Zeros(24); // creation, access and write times
    out.U32(0);    // file size
    out.U32(0);    // icon index
    out.U32(kShowNormal);
    out.U16(0);    // hot key
    out.Zeros(10); // reserved
}

// Offsets count from the start of this block, not of the file, and must follow the order of the
// writes below. For the target "/a" the volume is at 36, the path at 53, its suffix at 56, the
// UTF-16 path at 57, its suffix at 63, and the whole block is 65 bytes.
void WriteLinkInfo(TLittleEndianWriter& out, std::string_view target,
                   std::u16string_view targetUnicode) {
    // The volume has no label; an empty common path suffix follows each local path.
    const std::uint32_t volumeIdSize = kVolumeIdHeaderSize + 1;
    const std::uint32_t volumeIdOffset = kLinkInfoHeaderSize;
    const std::uint32_t localBasePathOffset = volumeIdOffset + volumeIdSize;
    const auto pathSize = static_cast<std::uint32_t>(target.size() + 1);
    const std::uint32_t commonPathSuffixOffset = localBasePathOffset + pathSize;
    const std::uint32_t localBasePathUnicodeOffset = commonPathSuffixOffset + 1;
    const auto pathUnicodeSize = static_cast<std::uint32_t>(2 * (targetUnicode.size() + 1));
    const std::uint32_t commonPathSuffixUnicodeOffset =
        localBasePathUnicodeOffset + pathUnicodeSize;
    const std::uint32_t linkInfoSize = commonPathSuffixUnicodeOffset + 2;

    out.U32(linkInfoSize);
    out.U32(kLinkInfoHeaderSize);
    out.U32(kVolumeIdAndLocalBasePath);
    out.U32(volumeIdOffset);
    out.U32(localBasePathOffset);
    out.U32(0); // no network location
    out.U32(commonPathSuffixOffset);
    out.U32(localBasePathUnicodeOffset);
    out.U32(commonPathSuffixUnicodeOffset);

    out.U32(volumeIdSize);
    out.U32(kDriveFixed);
    out.U32(0); // serial number
    // The label starts right after the volume header; its lone terminator is the 1 added in
    // volumeIdSize.
    out.U32(kVolumeIdHeaderSize);
    out.TerminatedText("");

    out.TerminatedText(target);
    out.TerminatedText("");
    out.TerminatedUnits(targetUnicode);
    out.TerminatedUnits(u"");
}

} // namespace

std::string ShellLinkFileContent(std::string_view target, std::u16string_view targetUnicode,
                                 std::u16string_view workingDirectory) {
    TLittleEndianWriter out;
    WriteHeader(out, kHasLinkInfo | kIsUnicode | (workingDirectory.empty() ? 0 : kHasWorkingDir));
    WriteLinkInfo(out, target, targetUnicode);
    if (!workingDirectory.empty()) {
        // This string is counted in UTF-16 units and has no terminator, unlike the paths above.
        out.U16(static_cast<std::uint16_t>(workingDirectory.size()));
        out.Units(workingDirectory);
    }
    out.U32(0); // terminal block
    return out.Take();
}

} // namespace wexo::internal
