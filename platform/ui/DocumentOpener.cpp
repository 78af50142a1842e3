// SPDX-License-Identifier: MIT
#include "platform/ui/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/ui/Text.h"

namespace wexo {

namespace {

void OpenWithDesktop(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

TDocumentOpener& CurrentOpener() {
    static TDocumentOpener opener = OpenWithDesktop;
    return opener;
}

} // namespace

void OpenDocument(const std::string& path) {
    CurrentOpener()(path);
}

TDocumentOpener SetDocumentOpener(TDocumentOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace wexo
