// SPDX-License-Identifier: MIT
#include "platform/ui/ErrorText.h"

#include "platform/base/Format.h"
#include <wexo/Exception.h>

namespace wexo {

// Takes an error's message from its exception and finishes it for display, with two different
// rules for the closing period.
std::string MessageOf(const std::exception& error) {
    const auto* known = dynamic_cast<const Exception*>(&error);
    return known != nullptr ? known->Message() : error.what();
}

std::string ErrorDisplayText(const std::string& message) {
    // Where char is signed, a multibyte character's last byte would compare as negative without
    // the cast.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string StartupErrorText(const std::string& className, const std::string& moduleName,
                             const void* address, const std::string& message) {
    // Only an empty message or a final "." gets no period: "Failed!" becomes "Failed!.", while
    // ErrorDisplayText would leave it alone.
    const char* period = !message.empty() && message.back() != '.' ? "." : "";
    return Format("%sがモジュール %s の %p で発生しました。\n%s%s", className.c_str(),
                  moduleName.c_str(), address, message.c_str(), period);
}

} // namespace wexo
