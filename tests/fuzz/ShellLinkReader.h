// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A strict reader of the Shell Link binary format, written from the format's
// public description and not from our writer, so that it can judge what the
// writer produced: every size and offset must hold, and the file must end
// with the terminal block.
struct TShellLinkContents {
    std::string localBasePath;           // 8-bit, with the common path suffix
    // Stays empty when the link info is absent or its header is shorter than 0x24 bytes, because
    // such a header has no Unicode offsets.
    std::u16string localBasePathUnicode; // with the Unicode common path suffix
    // Empty optional when the flag for this field is not set; a stored field of zero characters
    // gives an empty text instead.
    std::optional<std::u16string> workingDirectory;
};

namespace shell_link_reader {

constexpr std::uint32_t kHasLinkTargetIdList = 0x01;
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasName = 0x04;
constexpr std::uint32_t kHasRelativePath = 0x08;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
// A bit of the link info's own flags word, not of the file header's. It shares the value 0x01 with
// kHasLinkTargetIdList, so the two must not be mixed up.
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Little-endian reads over borrowed bytes, which must outlive this object. U16, U32, Text and
// Units answer nullopt when the data runs out, so callers can pass offsets taken straight from the
// file. Byte does no check of its own and needs a successful Has first.
class TBytes {
public:
    explicit TBytes(std::string_view bytes) : bytes_(bytes) {}

    bool Has(std::size_t at, std::size_t count) const {
        // Subtracting after the first comparison keeps a huge count from wrapping round, as at +
        // count could. With 10 bytes, at 8 and count 2 pass, while at 8 and count 3 fail.
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    std::optional<std::uint32_t> U16(std::size_t at) const {
        if (!Has(at, 2)) {
            return std::nullopt;
        }
        return Byte(at) | Byte(at + 1) << 8;
    }
    std::optional<std::uint32_t> U32(std::size_t at) const {
        if (!Has(at, 4)) {
            return std::nullopt;
        }
        return Byte(at) | Byte(at + 1) << 8 | Byte(at + 2) << 16 | Byte(at + 3) << 24;
    }
    // A NUL-terminated 8-bit text that ends before `limit`.
    std::optional<std::string> Text(std::size_t at, std::size_t limit) const {
        for (std::size_t end = at; end < limit && end < bytes_.size(); ++end) {
            if (bytes_[end] == '\0') {
                return std::string(bytes_.substr(at, end - at));
            }
        }
        return std::nullopt;
    }
    // A NUL-terminated UTF-16 text that ends before `limit`.
    std::optional<std::u16string> Units(std::size_t at, std::size_t limit) const {
        std::u16string text;
        // The whole unit must fit before the limit, the terminating zero included; a text that
        // reaches the limit without one is refused, not cut short.
        for (std::size_t end = at; end + 2 <= limit; end += 2) {
            const std::optional<std::uint32_t> unit = U16(end);
            if (!unit) {
                return std::nullopt;
            }
            if (*unit == 0) {
                return text;
            }
            text += static_cast<char16_t>(*unit);
        }
        return std::nullopt;
    }
    std::size_t Size() const { return bytes_.size(); }
    std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

private:
    std::string_view bytes_;
};

// Reads the block at start, whose offsets all count from start and not from the beginning of the
// file. It does not move the caller's position: ReadShellLink steps over the block by its size
// field afterwards.
inline bool ReadLinkInfo(const TBytes& file, std::size_t start, TShellLinkContents& contents) {
    const auto size = file.U32(start);
    const auto headerSize = file.U32(start + 4);
    const auto flags = file.U32(start + 8);
    const auto volumeIdOffset = file.U32(start + 12);
    const auto localBasePathOffset = file.U32(start + 16);
    const auto suffixOffset = file.U32(start + 24);
    if (!size || !headerSize || !flags || !volumeIdOffset || !localBasePathOffset ||
        !suffixOffset || !file.Has(start, *size) || *headerSize < 0x1C || *headerSize > *size ||
        !(*flags & kVolumeIdAndLocalBasePath)) {
        return false;
    }
    const std::size_t end = start + *size;
    const auto volumeIdSize = file.U32(start + *volumeIdOffset);
    const auto driveType = file.U32(start + *volumeIdOffset + 4);
    // The volume block must lie inside the link info as well as inside the file, so its end is
    // compared with the block's size.
    if (!volumeIdSize || *volumeIdSize <= 0x10 || !driveType || *driveType > 6 ||
        *volumeIdOffset + *volumeIdSize > *size) {
        return false;
    }
    const auto base = file.Text(start + *localBasePathOffset, end);
    const auto suffix = file.Text(start + *suffixOffset, end);
    if (!base || !suffix) {
        return false;
    }
    contents.localBasePath = *base + *suffix;
    // The two Unicode offsets sit at 28 and 32 and end at byte 36, which is 0x24. A shorter header
    // ends before them, and reading on would take other data for offsets.
    if (*headerSize >= 0x24) {
        const auto unicodeOffset = file.U32(start + 28);
        const auto unicodeSuffixOffset = file.U32(start + 32);
        if (!unicodeOffset || !unicodeSuffixOffset) {
            return false;
        }
        const auto unicodeBase = file.Units(start + *unicodeOffset, end);
        const auto unicodeSuffix = file.Units(start + *unicodeSuffixOffset, end);
        if (!unicodeBase || !unicodeSuffix) {
            return false;
        }
        contents.localBasePathUnicode = *unicodeBase + *unicodeSuffix;
    }
    return true;
}

} // namespace shell_link_reader

// Walks the file front to back with one position, at: header, optional id list, optional link
// info, strings, extra blocks. Each part is found only through the size of the one before, so a
// part has to be stepped over even when its content is not wanted.
inline std::optional<TShellLinkContents> ReadShellLink(std::string_view bytes) {
    using namespace shell_link_reader;
    const TBytes file(bytes);
    TShellLinkContents contents;
    // Once 0x4C bytes are known to exist, the fixed header offsets below can be dereferenced
    // unchecked: the last read, four bytes at 0x48, ends exactly at 0x4C.
    if (!file.Has(0, 0x4C) || file.U32(0) != 0x4CU ||
        bytes.substr(4, 16) != std::string_view(reinterpret_cast<const char*>(kLinkClsid), 16)) {
        return std::nullopt;
    }
    const std::uint32_t flags = *file.U32(0x14);
    const std::uint32_t showCommand = *file.U32(0x3C);
    if ((showCommand != 1 && showCommand != 3 && showCommand != 7) || file.U16(0x42) != 0U ||
        file.U32(0x44) != 0U || file.U32(0x48) != 0U) {
        return std::nullopt;
    }
    std::size_t at = 0x4C;
    if (flags & kHasLinkTargetIdList) {
        const auto idListSize = file.U16(at);
        if (!idListSize || !file.Has(at + 2, *idListSize)) {
            return std::nullopt;
        }
        // The stored size leaves out its own two bytes, so a list of size 20 moves the position by
        // 22.
        at += 2 + *idListSize;
    }
    if (flags & kHasLinkInfo) {
        if (!ReadLinkInfo(file, at, contents)) {
            return std::nullopt;
        }
        // Reading the size again cannot fail here, since ReadLinkInfo has checked that it is
        // present and that the block fits in the file.
        at += *file.U32(at);
    }
    const std::size_t unitSize = flags & kIsUnicode ? 2 : 1;
    // The array gives the order in which the strings are stored, so it must not be rearranged.
    // Only the working directory is kept; the others are checked for length and skipped.
    for (std::uint32_t field :
         {kHasName, kHasRelativePath, kHasWorkingDir, kHasArguments, kHasIconLocation}) {
        if (!(flags & field)) {
            continue;
        }
        const auto count = file.U16(at);
        // The count is in characters, not bytes: 3 characters take 6 bytes with kIsUnicode and 3
        // without, after the two bytes of the count.
        if (!count || !file.Has(at + 2, *count * unitSize)) {
            return std::nullopt;
        }
        if (field == kHasWorkingDir) {
            std::u16string text;
            for (std::size_t unit = 0; unit < *count; ++unit) {
                text += static_cast<char16_t>(unitSize == 2 ? *file.U16(at + 2 + 2 * unit)
                                                            : file.Byte(at + 2 + unit));
            }
            contents.workingDirectory = text;
        }
        at += 2 + *count * unitSize;
    }
    // Extra data blocks, up to the terminal block, which ends the file.
    for (;;) {
        const auto blockSize = file.U32(at);
        if (!blockSize) {
            return std::nullopt;
        }
        // A size below 4 marks the terminal block, which must be the last four bytes: found at
        // 112, it needs a file of exactly 116 bytes. Any other block is at least 4 long, so the
        // loop always moves forward.
        if (*blockSize < 4) {
            return at + 4 == file.Size() ? std::optional(contents) : std::nullopt;
        }
        if (!file.Has(at, *blockSize)) {
            return std::nullopt;
        }
        at += *blockSize;
    }
}
