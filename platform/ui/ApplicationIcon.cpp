// SPDX-License-Identifier: MIT
#include "internal/ApplicationIcon.h"

#include <QDir>

namespace wexo::internal {

QIcon ApplicationIcon() {
    // The build puts one folder a size under :/icons, named by the size.
    QIcon icon;
    const QDir sizes(":/icons");
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        icon.addFile(sizes.filePath(size + "/wexo.png"));
    }
    return icon;
}

} // namespace wexo::internal
