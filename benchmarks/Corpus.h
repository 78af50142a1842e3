// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wexo {

// How the lines of a benchmark file look.
enum class TLineShape {
    Long,     // KeyNNNNNN=value..., 22 to 30 bytes: the value needs a heap allocation
    Short,    // KeyNNNNNN=value, 15 bytes: the whole line fits a string's own buffer
    Tiny,     // a name of a few bytes and a one-byte value
    FirstRun, // the window's first-run file: a header line and its ten settings, 265 bytes
};

const char* ShapeName(TLineShape shape);

// The same lines as each store needs to see them: a line without "=" (the header of the
// first-run file) is kept as it is, turned into a ";" comment, or into a "#" comment
// under a group header.
enum class TDialect { Plain, Commented, Grouped };

// The group that the Grouped dialect puts every line in.
inline constexpr const char* kGroupName = "g";

// One benchmark file and the names it holds. Files are written when first asked for,
// once per dialect; every line ends in CR LF. The lists of names and values are made
// when first needed, so that a process that only loads the file has none.
class TCorpus {
public:
    TCorpus(std::filesystem::path folder, TLineShape shape, std::int64_t lines);

    TLineShape Shape() const { return shape_; }
    std::int64_t Lines() const { return lines_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::string Path(TDialect dialect) const;
    // The size of the Plain file, the raw limit of any store's memory.
    std::uintmax_t FileBytes() const;

    // Every name once, shuffled, so that no store gains from reading in file order.
    const std::vector<std::string>& Names() const;
    // For each of Names(), a new value whose line is as long as the old one.
    const std::vector<std::string>& NewValues() const;
    // The length of all values together: what reading every name once must come to.
    std::size_t ValueBytes() const;
    // The name that a store looks up once to show that its Load is complete.
    const std::string& OneName() const { return oneName_; }

private:
    std::string NameOf(std::int64_t line) const;
    void Generate() const;
    std::string Content(TDialect dialect) const;

    std::filesystem::path folder_;
    TLineShape shape_;
    std::int64_t lines_;
    std::string header_;
    std::string oneName_;
    mutable bool generated_ = false;
    mutable std::vector<std::string> names_;
    mutable std::vector<std::string> values_;
    mutable std::vector<std::string> shuffledNames_;
    mutable std::vector<std::string> newValues_;
    mutable std::map<TDialect, std::string> written_;
};

} // namespace wexo
