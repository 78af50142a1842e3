// SPDX-License-Identifier: MIT
#pragma once

#include <QValidator>

namespace wexo::internal {

// Keeps an edit box's text on one line: every line break that enters it (CR, LF,
// CR LF, the line and paragraph separators) becomes one blank, so the text the box
// keeps is the text it shows.
class TSingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace wexo::internal
