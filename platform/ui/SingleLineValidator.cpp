// SPDX-License-Identifier: MIT
#include "internal/SingleLineValidator.h"

namespace wexo::internal {

namespace {

// Turns pasted or typed text into one line instead of rejecting it: a line break becomes a space,
// a CR LF pair just one.
bool IsLineBreak(QChar character) {
    return character == u'\r' || character == u'\n' || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

} // namespace

QValidator::State TSingleLineValidator::validate(QString& input, int& position) const {
    QString line;
    line.reserve(input.size());
    int linePosition = position;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
            // Only a CR dropped before the cursor shifts it: in "a\r\nb", position 3 becomes 2 in
            // "a b".
            if (i < position) {
                --linePosition;
            }
            continue;
        }
        line.append(IsLineBreak(input[i]) ? QChar(u' ') : input[i]);
    }
    input = line;
    position = linePosition;
    return Acceptable;
}

} // namespace wexo::internal
