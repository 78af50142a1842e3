// SPDX-License-Identifier: MIT
#include "internal/ExtendedAttributes.h"

#include <cerrno>
#include <optional>
#include <string>
#include <sys/xattr.h>

#include "platform/files/RetryOnInterrupt.h"

namespace wexo::internal {

namespace {

// A list or a value may grow between asking for its size and reading it.
constexpr int kSizeAttempts = 3;

// What `read(buffer, size)` gives, which with a size of 0 tells the size it needs.
template <typename Read> std::optional<std::string> ReadSized(Read read) {
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        const ssize_t size = RetryOnInterrupt([&] { return read(nullptr, 0); });
        if (size < 0) {
            return std::nullopt;
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        const ssize_t got = RetryOnInterrupt([&] { return read(text.data(), text.size()); });
        if (got >= 0) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

void CopyExtendedAttributes(int from, int to) {
    const std::optional<std::string> names =
        ReadSized([&](char* buffer, std::size_t size) { return ::flistxattr(from, buffer, size); });
    if (!names) {
        return;
    }
    // The names follow each other, each ended by a NUL.
    for (std::size_t start = 0; start < names->size();) {
        const std::string name = names->c_str() + start;
        start += name.size() + 1;
        const std::optional<std::string> value = ReadSized([&](char* buffer, std::size_t size) {
            return ::fgetxattr(from, name.c_str(), buffer, size);
        });
        if (value) {
            RetryOnInterrupt(
                [&] { return ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0); });
        }
    }
}

} // namespace wexo::internal
