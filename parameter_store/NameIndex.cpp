#include "parameter_store/NameIndex.h"

#include "platform/locale/Locale.h"

namespace {

// A line has a name only when it holds "=": the bytes before the first one.
std::optional<std::string_view> NameOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

} // namespace

std::optional<std::size_t> TNameIndex::Find(const std::vector<std::string>& lines,
                                            std::string_view name) const {
    if (!valid_) {
        Rebuild(lines);
    }
    const auto found = firstLineOfKey_.find(AnsiFoldKey(name));
    if (found == firstLineOfKey_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TNameIndex::Appended(const std::vector<std::string>& lines, std::size_t position) {
    if (!valid_) {
        return;
    }
    if (const auto name = NameOf(lines[position])) {
        firstLineOfKey_.try_emplace(AnsiFoldKey(*name), position);
    }
}

void TNameIndex::Invalidate() {
    valid_ = false;
}

void TNameIndex::Cleared() {
    firstLineOfKey_.clear();
    valid_ = true;
}

void TNameIndex::Rebuild(const std::vector<std::string>& lines) const {
    firstLineOfKey_.clear();
    firstLineOfKey_.reserve(lines.size());
    for (std::size_t position = 0; position < lines.size(); ++position) {
        if (const auto name = NameOf(lines[position])) {
            firstLineOfKey_.try_emplace(AnsiFoldKey(*name), position);
        }
    }
    valid_ = true;
}
