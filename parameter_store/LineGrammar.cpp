// SPDX-License-Identifier: MIT
#include "internal/LineGrammar.h"

namespace wexo::internal {

// Collects the lines ForEachLine visits, in its order, for callers that need them all together.
std::vector<TLineWithEnd> LinesWithEnds(std::string_view loaded) {
    std::vector<TLineWithEnd> lines;
    ForEachLine(loaded, [&](const TLineWithEnd& line) { lines.push_back(line); });
    return lines;
}

} // namespace wexo::internal
