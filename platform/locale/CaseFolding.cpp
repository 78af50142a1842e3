// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <wctype.h>

#include "internal/KeyedHash.h"
#include "platform/base/Utf8.h"
#include "platform/locale/ByteWords.h"
#include "platform/locale/Locale.h"

namespace wexo {

namespace {

// The system's texts are UTF-8 by design. The user's locale decides the case
// mapping when its codeset is UTF-8; any other codeset would disagree with the
// bytes we hold, so C.UTF-8 takes its place then.
class TCaseLocale {
public:
    TCaseLocale() {
        locale_ = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        if (locale_ != nullptr && std::strcmp(nl_langinfo_l(CODESET, locale_), "UTF-8") != 0) {
            freelocale(locale_);
            locale_ = nullptr;
        }
        if (locale_ == nullptr) {
            locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        }
        // A locale such as Turkish maps 'I' elsewhere; then ASCII takes the slow road too.
        asciiFoldsPlainly_ = true;
        for (wint_t c = 0; c < 0x80; ++c) {
            if (Lower(c) != PlainAsciiLower(static_cast<unsigned char>(c))) {
                asciiFoldsPlainly_ = false;
            }
        }
    }
    ~TCaseLocale() {
        if (locale_ != nullptr) {
            freelocale(locale_);
        }
    }
    TCaseLocale(const TCaseLocale&) = delete;
    TCaseLocale& operator=(const TCaseLocale&) = delete;

    static unsigned char PlainAsciiLower(unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    }
    bool AsciiFoldsPlainly() const { return asciiFoldsPlainly_; }
    // The locale's own mapping to lower case, where its rules (Turkish i among them) live.
    std::uint32_t Lower(std::uint32_t c) const {
        if (locale_ == nullptr) {
            return c < 0x80 ? PlainAsciiLower(static_cast<unsigned char>(c)) : c;
        }
        return static_cast<std::uint32_t>(towlower_l(static_cast<wint_t>(c), locale_));
    }

private:
    locale_t locale_ = nullptr;
    bool asciiFoldsPlainly_ = true;
};

inline const TCaseLocale& CaseLocale() {
    static const TCaseLocale locale;
    return locale;
}

// One unit of a text: a decoded character, or a byte that does not decode.
struct TUnit {
    std::uint32_t value;
    bool decoded;
    std::size_t length;
};

TUnit DecodeAt(std::string_view text, std::size_t at) {
    if (const auto character = DecodeUtf8(text.substr(at))) {
        return {character->codePoint, true, character->length};
    }
    return {static_cast<unsigned char>(text[at]), false, 1};
}

template <class Put> void PutUtf8(std::uint32_t c, Put put) {
    char bytes[4];
    const std::size_t length = EncodeUtf8(c, bytes);
    for (std::size_t i = 0; i < length; ++i) {
        put(bytes[i]);
    }
}

struct TFolding {
    std::uint32_t character;
    std::string_view folded; // UTF-8
};

// Unicode's full case folding of the characters in lower case: ς folds to σ, ß to ss.
constexpr TFolding kFullCaseFolding[] = {
#include "FullCaseFolding.inc"
};

// The fold of one character. The locale lowers first, so that its own rules stay; the
// folding then joins what lower case keeps apart.
struct TFoldOfCharacter {
    std::uint32_t lowered;
    const TFolding* folding; // where the folding differs from `lowered`
};

TFoldOfCharacter FoldOf(std::uint32_t c) {
    const std::uint32_t lowered = CaseLocale().Lower(c);
    const auto* found = std::lower_bound(
        std::begin(kFullCaseFolding), std::end(kFullCaseFolding), lowered,
        [](const TFolding& folding, std::uint32_t key) { return folding.character < key; });
    if (found != std::end(kFullCaseFolding) && found->character == lowered) {
        return {lowered, found};
    }
    return {lowered, nullptr};
}

template <class Put> void PutFolded(std::uint32_t c, Put put) {
    const TFoldOfCharacter fold = FoldOf(c);
    if (fold.folding == nullptr) {
        PutUtf8(fold.lowered, put);
        return;
    }
    for (const char byte : fold.folding->folded) {
        put(byte);
    }
}

// 0xFF never occurs in UTF-8, so it marks an undecodable byte in a fold key
// and keeps such a byte apart from any character.
constexpr char kRawByteMark = static_cast<char>(0xFF);

// Gives the bytes of the fold key of the unit of `text` at `at` to `put`; the unit's end.
template <class Put> std::size_t PutFoldKeyOfUnit(std::string_view text, std::size_t at, Put put) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (CaseLocale().AsciiFoldsPlainly() && c < 0x80) {
        put(static_cast<char>(TCaseLocale::PlainAsciiLower(c)));
        return at + 1;
    }
    const TUnit unit = DecodeAt(text, at);
    if (unit.decoded) {
        PutFolded(unit.value, put);
    } else {
        put(kRawByteMark);
        put(static_cast<char>(unit.value));
    }
    return at + unit.length;
}

// The bytes of a text's fold key, one at a time, without building the key.
class TFoldKeyBytes {
public:
    explicit TFoldKeyBytes(std::string_view text) : text_(text) {}

    // -1 after the last byte.
    int Next() {
        if (taken_ == held_) {
            if (at_ == text_.size()) {
                return -1;
            }
            taken_ = held_ = 0;
            at_ = PutFoldKeyOfUnit(text_, at_, [this](char byte) { bytes_[held_++] = byte; });
        }
        return static_cast<unsigned char>(bytes_[taken_++]);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    char bytes_[8]{}; // the longest fold of one character is six bytes
    std::size_t held_ = 0;
    std::size_t taken_ = 0;
};

// From `at` on, where both texts have been equal so far: ASCII byte by byte, and from the
// first other byte on, the two fold keys byte by byte.
bool SameTextFrom(std::string_view left, std::string_view right, std::size_t at) {
    if (CaseLocale().AsciiFoldsPlainly()) {
        for (; at < left.size() && at < right.size(); ++at) {
            const auto lc = static_cast<unsigned char>(left[at]);
            const auto rc = static_cast<unsigned char>(right[at]);
            if (lc >= 0x80 || rc >= 0x80) {
                break;
            }
            if (TCaseLocale::PlainAsciiLower(lc) != TCaseLocale::PlainAsciiLower(rc)) {
                return false;
            }
        }
    }
    TFoldKeyBytes leftKey(left.substr(at));
    TFoldKeyBytes rightKey(right.substr(at));
    for (;;) {
        const int byte = leftKey.Next();
        if (byte != rightKey.Next()) {
            return false;
        }
        if (byte < 0) {
            return true;
        }
    }
}

} // namespace

bool SameTextIgnoringCase(std::string_view left, std::string_view right) {
    std::size_t at = 0;
    // Eight ASCII bytes at a time; the first word holding any other byte goes
    // character by character, since a character and its case partner may differ in length.
    if (CaseLocale().AsciiFoldsPlainly()) {
        const std::size_t both = std::min(left.size(), right.size());
        for (; at + 8 <= both; at += 8) {
            const std::uint64_t l = LoadWord(left.data() + at);
            const std::uint64_t r = LoadWord(right.data() + at);
            if (!IsAsciiWord(l | r)) {
                break;
            }
            if (AsciiLowerWord(l) != AsciiLowerWord(r)) {
                return false;
            }
        }
    }
    return SameTextFrom(left, right, at);
}

std::string CaseFoldKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        at = PutFoldKeyOfUnit(text, at, [&key](char c) { key += c; });
    }
    return key;
}

namespace {

// Names of 16 bytes or more, and any that is not ASCII: the fold key's words one by one.
[[gnu::noinline]] std::uint64_t CaseFoldHashByWords(std::string_view text) {
    const internal::THashKey& key = internal::ProcessHashKey();
    if (CaseLocale().AsciiFoldsPlainly()) {
        internal::TKeyedHash hash(key);
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            const std::uint64_t word = LoadWord(text.data() + at);
            if (!IsAsciiWord(word)) {
                return internal::KeyedHash(key, CaseFoldKey(text));
            }
            hash.Word(AsciiLowerWord(word));
        }
        const std::uint64_t tail = LoadTail(text.data() + at, text.size() - at);
        if (IsAsciiWord(tail)) {
            return hash.Finish(AsciiLowerWord(tail), text.size() - at);
        }
    }
    return internal::KeyedHash(key, CaseFoldKey(text));
}

} // namespace

// The fold key of ASCII text is the text with its letters lowered. Most names are ASCII and
// shorter than 16 bytes: two words, the second of them perhaps empty, without a call.
std::uint64_t CaseFoldHash(std::string_view text) {
    if (text.size() < 16 && CaseLocale().AsciiFoldsPlainly()) {
        const bool twoWords = text.size() >= 8;
        const std::uint64_t first =
            twoWords ? LoadWord(text.data()) : LoadTail(text.data(), text.size());
        // The bytes past the first eight, from a word that ends where the text does.
        const std::uint64_t second =
            twoWords ? LoadWord(text.data() + text.size() - 8) >> (8 * (15 - text.size())) >> 8 : 0;
        if (IsAsciiWord(first | second)) {
            return internal::TKeyedHash::OfShortText(internal::ProcessHashKey(),
                                                     AsciiLowerWord(first), AsciiLowerWord(second),
                                                     text.size());
        }
    }
    return CaseFoldHashByWords(text);
}

} // namespace wexo
