// SPDX-License-Identifier: MIT
#include "internal/KeyedHash.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/random.h>

#include "platform/locale/ByteWords.h"

namespace wexo::internal {

THashKey DrawHashKey() {
    THashKey key{};
    auto* bytes = reinterpret_cast<unsigned char*>(&key);
    std::size_t got = 0;
    while (got < sizeof key) {
        const ssize_t now = ::getrandom(bytes + got, sizeof key - got, 0);
        if (now > 0) {
            got += static_cast<std::size_t>(now);
        } else if (errno != EINTR) {
            break;
        }
    }
    if (got < sizeof key) {
        // Without the kernel's source the key still differs from run to run:
        // the clock and the addresses that the loader chose.
        key.k0 ^=
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        key.k1 ^= reinterpret_cast<std::uintptr_t>(&key);
        key.k2 ^= reinterpret_cast<std::uintptr_t>(&DrawHashKey) * 0x9e3779b97f4a7c15u;
    }
    return key;
}

std::uint64_t KeyedHash(const THashKey& key, std::string_view text) {
    TKeyedHash hash(key);
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        hash.Word(LoadWord(text.data() + at));
    }
    return hash.Finish(LoadTail(text.data() + at, text.size() - at), text.size() - at);
}

} // namespace wexo::internal
