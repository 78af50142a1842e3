// SPDX-License-Identifier: MIT
#include "benchmarks/Corpus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

#include "benchmarks/RawFile.h"

namespace wexo {

namespace {

namespace fs = std::filesystem;

// Makes a benchmark file's names and values from a shape and a line count, and writes them out
// once per dialect. The constructor fills the first-run lists at once; otherwise Generate fills
// them on the first call that needs them. Path asks Content for text only when the file does not
// exist yet, so a process that finds its files ready builds no lists. Const methods fill these
// shared caches without a lock.
std::string KeyName(std::int64_t line) {
    char name[24];
    std::snprintf(name, sizeof name, "Key%06lld", static_cast<long long>(line));
    return name;
}

// The shortest base-36 name that keeps a million lines apart.
std::string TinyName(std::int64_t line) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name;
    do {
        name += kDigits[line % 36];
        line /= 36;
    } while (line > 0);
    return name;
}

// `word` followed by letters, `length` bytes in all.
std::string Filled(const std::string& word, std::size_t length, std::int64_t line) {
    std::string value = word;
    while (value.size() < length) {
        value += static_cast<char>('a' + (line + static_cast<std::int64_t>(value.size())) % 26);
    }
    return value;
}

struct TSetting {
    const char* name;
    const char* value;
    const char* newValue;
};

constexpr const char* kFirstRunHeader =
    "Wexo.exe 環境設定ファイル --- このファイルは、編集しないで下さい。";
constexpr TSetting kFirstRunSettings[] = {
    {"Left", "194", "208"},
    {"Top", "115", "131"},
    {"Width", "635", "702"},
    {"Height", "478", "516"},
    {"WindowState", "0", "2"},
    {"適当な文字", "東京都特許許可局", "隣の客はよく柿食う客だ"},
    {"FontName", "ＭＳ Ｐゴシック", "IPAPGothic"},
    {"FontSize", "9", "12"},
    {"FontStyle", "[]", "[fsBold]"},
    {"FontColor", "0", "255"},
};

} // namespace

const char* ShapeName(TLineShape shape) {
    switch (shape) {
    case TLineShape::Long:
        return "long";
    case TLineShape::Short:
        return "short";
    case TLineShape::Tiny:
        return "tiny";
    case TLineShape::FirstRun:
        return "firstrun";
    }
    return "?";
}

TCorpus::TCorpus(fs::path folder, TLineShape shape, std::int64_t lines)
    : folder_(std::move(folder)), shape_(shape), lines_(lines) {
    if (shape == TLineShape::FirstRun) {
        header_ = kFirstRunHeader;
        for (const TSetting& setting : kFirstRunSettings) {
            names_.push_back(setting.name);
            values_.push_back(setting.value);
            newValues_.push_back(setting.newValue);
        }
        shuffledNames_ = names_;
        lines_ = static_cast<std::int64_t>(names_.size());
        // Keeps Generate from appending made-up lines to the table's.
        generated_ = true;
    }
    // Worked out without Generate, so asking for this name builds no lists: 1000 lines give
    // "Key000500".
    oneName_ = shape == TLineShape::FirstRun ? names_[names_.size() / 2] : NameOf(lines_ / 2);
}

std::string TCorpus::NameOf(std::int64_t line) const {
    return shape_ == TLineShape::Tiny ? TinyName(line) : KeyName(line);
}

void TCorpus::Generate() const {
    if (generated_) {
        return;
    }
    generated_ = true;
    // Seeded by the line count, so that another process using the same standard library makes
    // lists that match a file already on disk.
    std::mt19937 random(static_cast<std::mt19937::result_type>(lines_));
    // A 22- to 30-byte line is the name's 9 bytes, "=" and 12 to 20 bytes of value.
    std::uniform_int_distribution<std::size_t> longValueLength(12, 20);
    names_.reserve(static_cast<std::size_t>(lines_));
    values_.reserve(static_cast<std::size_t>(lines_));
    for (std::int64_t line = 0; line < lines_; ++line) {
        names_.push_back(NameOf(line));
        values_.push_back(shape_ == TLineShape::Long
                              ? Filled("value", longValueLength(random), line)
                          : shape_ == TLineShape::Short ? "value"
                                                        : "b");
    }
    std::vector<std::size_t> order(names_.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    shuffledNames_.reserve(order.size());
    newValues_.reserve(order.size());
    // Filled never cuts, so the word must not be longer than the shortest value: 5 bytes for
    // "value", 1 for "b".
    const std::string word = shape_ == TLineShape::Tiny ? "c" : "other";
    // One shuffled order fills both lists, which keeps each new value at the index of its name.
    for (std::size_t line : order) {
        shuffledNames_.push_back(names_[line]);
        newValues_.push_back(Filled(word, values_[line].size(), static_cast<std::int64_t>(line)));
    }
}

const std::vector<std::string>& TCorpus::Names() const {
    Generate();
    return shuffledNames_;
}

const std::vector<std::string>& TCorpus::NewValues() const {
    Generate();
    return newValues_;
}

std::string TCorpus::Content(TDialect dialect) const {
    Generate();
    std::string content;
    if (dialect == TDialect::Grouped) {
        content += std::string("[") + kGroupName + "]\r\n";
    }
    if (!header_.empty()) {
        // Indexed by the dialect's number, so the order must follow TDialect.
        static constexpr const char* kCommentMarks[] = {"", ";", "#"};
        content += kCommentMarks[static_cast<int>(dialect)] + header_ + "\r\n";
    }
    for (std::size_t line = 0; line < names_.size(); ++line) {
        content += names_[line] + "=" + values_[line] + "\r\n";
    }
    return content;
}

std::string TCorpus::Path(TDialect dialect) const {
    auto written = written_.find(dialect);
    if (written == written_.end()) {
        static constexpr const char* kDialectNames[] = {"plain", "commented", "grouped"};
        const fs::path path =
            folder_ / (std::string(ShapeName(shape_)) + "-" + std::to_string(lines_) + "-" +
                       kDialectNames[static_cast<int>(dialect)] + ".ini");
        // An existing file is used as it is. Its name holds only shape, count and dialect, so
        // after a change to the generated lines old files must be removed first.
        if (!fs::exists(path)) {
            ReplaceDurably(path.string(), Content(dialect));
        }
        written = written_.emplace(dialect, path.string()).first;
    }
    return written->second;
}

std::size_t TCorpus::ValueBytes() const {
    Generate();
    std::size_t bytes = 0;
    for (const std::string& value : values_) {
        bytes += value.size();
    }
    return bytes;
}

std::uintmax_t TCorpus::FileBytes() const {
    // Asking for the size writes the Plain file if it is not there yet.
    return fs::file_size(Path(TDialect::Plain));
}

} // namespace wexo
