// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wexo {

// The user's locale, as the system's texts need it.

// Whether two texts are equal apart from the case of their letters: the locale lowers
// them by its own rules (the Turkish dotted and dotless i stay two letters), and Unicode's
// full case folding then joins what lower case keeps apart (ς and σ, ß and ss). Texts are
// decoded as the locale's multibyte text (UTF-8); bytes that do not decode
// compare as bytes. Blanks, full-width and half-width forms and kana types count.
bool SameTextIgnoringCase(std::string_view left, std::string_view right);

// A key with SameTextIgnoringCase(a, b) == (CaseFoldKey(a) == CaseFoldKey(b)), for lookups.
std::string CaseFoldKey(std::string_view text);
// The hash of CaseFoldKey(text), without building the key, under a key drawn
// afresh for each process: names cannot be chosen ahead to collide.
std::uint64_t CaseFoldHash(std::string_view text);

// The separators of the user's short date and time formats, read afresh on each
// call; '/' and ':' when the locale gives none that is one single-byte character.
char LocaleDateSeparator();
char LocaleTimeSeparator();

} // namespace wexo
