// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/Wexo.xpm"
#include "platform/ui/internal/ApplicationIcon.h"
#include "tests/platform/ui/TestApplication.h"

using namespace wexo;

namespace {

QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(ApplicationIcon, TheWindowHasEveryInstalledSizeAndTheDesignedPictureAt32) {
    TTestArguments arguments;
    const TApplication application(arguments.argc, arguments.argv);
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize one, QSize other) { return one.width() < other.width(); });
    EXPECT_EQ(available, sizes);
    EXPECT_EQ(Pixels(icon.pixmap(QSize(32, 32), 1.0).toImage()), Pixels(QImage(Wexo_xpm)));
}
