// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace wexo {

// The system's texts are UTF-8 byte strings; Qt's are QString. They meet here and
// nowhere else.
QString ToQString(const std::string& text);
std::string ToUtf8(const QString& text);

} // namespace wexo
