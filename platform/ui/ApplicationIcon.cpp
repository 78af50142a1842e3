// SPDX-License-Identifier: MIT
#include "internal/ApplicationIcon.h"

#include <QDir>

namespace wexo::internal {

namespace {

// The build puts one folder a size here, named by the size.
constexpr const char* kIconFolder = ":/icons";

QIcon IconOfSizes(const QStringList& sizes) {
    const QDir folder(kIconFolder);
    QIcon icon;
    for (const QString& size : sizes) {
        icon.addFile(folder.filePath(size + "/wexo.png"));
    }
    return icon;
}

} // namespace

QIcon ApplicationIcon() {
    return IconOfSizes(QDir(kIconFolder).entryList(QDir::Dirs));
}

QIcon FrameIcon() {
    return IconOfSizes({"16", "32"});
}

} // namespace wexo::internal
