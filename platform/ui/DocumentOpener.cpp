// SPDX-License-Identifier: MIT
#include "platform/ui/DocumentOpener.h"

#include <QMessageBox>

#include "internal/DefaultProgram.h"
#include "platform/base/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ErrorText.h"

namespace wexo {

namespace {

// Sends each document through one replaceable function, which starts out as the desktop's default
// program with a modal warning box on failure.
constexpr const char* kNotStarted = "ファイル %s を開くプログラムを起動できませんでした。";

void OpenWithDesktop(const std::string& path) {
    const std::optional<std::string> failure = internal::StartDefaultProgram(path);
    if (!failure) {
        return;
    }
    const std::string text = Format(kNotStarted, path.c_str()) + "\n" + ErrorDisplayText(*failure);
    Application->NewErrorBox(text, QMessageBox::Ok, QMessageBox::Warning)->exec();
}

TDocumentOpener& CurrentOpener() {
    // Built at first use and shared by both functions below.
    static TDocumentOpener opener = OpenWithDesktop;
    return opener;
}

} // namespace

void OpenDocument(const std::string& path) {
    CurrentOpener()(path);
}

TDocumentOpener SetDocumentOpener(TDocumentOpener opener) {
    // The caller gets the old opener and can put it back later; an empty one would make
    // OpenDocument throw.
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace wexo
