// SPDX-License-Identifier: MIT
#include "platform/ui/Text.h"

namespace wexo {

// Converts between UTF-8 byte strings and QString by length, so embedded zero characters survive
// both ways.
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace wexo
