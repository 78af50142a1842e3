// SPDX-License-Identifier: MIT
#include "internal/DefaultProgram.h"

#include <gio/gio.h>
#include <memory>

namespace wexo::internal {

// The desktop's URL handler, not a shell, so no character of the path is interpreted;
// unlike a detached xdg-open, it tells when no program could be started.
std::optional<std::string> StartDefaultProgram(const std::string& path) {
    GError* error = nullptr;
    const std::unique_ptr<gchar, decltype(&g_free)> uri(
        g_filename_to_uri(path.c_str(), nullptr, &error), g_free);
    if (uri != nullptr) {
        g_app_info_launch_default_for_uri(uri.get(), nullptr, &error);
    }
    if (error == nullptr) {
        return std::nullopt;
    }
    std::string reason = error->message;
    g_error_free(error);
    return reason;
}

} // namespace wexo::internal
