// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wexo {

// The parameter file's text form.

// Lines end at CR LF, a lone LF or a lone CR; the first NUL ends the content;
// a last line without an end still counts. Replaces what `lines` held, reusing its storage.
void SplitFileLines(std::string_view content, std::vector<std::string>& lines);
// Every line followed by CR LF, the last one too.
std::string JoinFileLines(const std::vector<std::string>& lines);

} // namespace wexo
