// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace wexo {

// Hands a document to the desktop's default program for its type. The path goes
// over as one local file: no shell sees it, so none of its characters is interpreted.
// When no program can be started, a warning box names the file and the reason.
void OpenDocument(const std::string& path);

using TDocumentOpener = std::function<void(const std::string& path)>;

// Replaces the way documents are opened and returns the way it replaces.
TDocumentOpener SetDocumentOpener(TDocumentOpener opener);

} // namespace wexo
