#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Finds the first line, in list order, whose name equals a given name apart
// from letter case, without scanning the list on every lookup. The owner tells
// it of every change; changes that move lines make it rebuild on the next lookup.
class TNameIndex {
public:
    std::optional<std::size_t> Find(const std::vector<std::string>& lines,
                                    std::string_view name) const;
    // The line at `position` was added after every other line.
    void Appended(const std::vector<std::string>& lines, std::size_t position);
    // Lines moved or went away.
    void Invalidate();
    // The list is empty now.
    void Cleared();

private:
    void Rebuild(const std::vector<std::string>& lines) const;

    mutable std::unordered_map<std::string, std::size_t> firstLineOfKey_;
    mutable bool valid_ = true;
};
