// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wexo {

// The user's locale, as the system's texts need it.

// Whether two texts are equal apart from the case of their letters. Texts are
// decoded as the locale's multibyte text (UTF-8); bytes that do not decode
// compare as bytes. Blanks, full-width and half-width forms and kana types count.
bool AnsiSameText(std::string_view left, std::string_view right);

// A key with AnsiSameText(a, b) == (AnsiFoldKey(a) == AnsiFoldKey(b)), for lookups.
std::string AnsiFoldKey(std::string_view text);
// The hash of AnsiFoldKey(text), without building the key, under a key drawn
// afresh for each process: names cannot be chosen ahead to collide.
std::uint64_t AnsiFoldHash(std::string_view text);

// The separators of the user's short date and time formats, read afresh on each
// call; '/' and ':' when the locale gives none that is one single-byte character.
char LocaleDateSeparator();
char LocaleTimeSeparator();

} // namespace wexo
