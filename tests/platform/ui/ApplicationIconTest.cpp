// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Wexo.xpm"
#include "tests/platform/ui/TestApplication.h"

using namespace wexo;

namespace {

// Compares the application's icon before and after the main form is first shown, by its list of
// sizes and by the pixels of its 32 by 32 picture. Images are brought to one format first, because
// QImage also compares formats that differ for the same picture.
QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Sorted by width, so that the comparison does not depend on the order in which the icon lists its
// sizes.
QList<QSize> Sizes(const QIcon& icon) {
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize one, QSize other) { return one.width() < other.width(); });
    return available;
}

// The ratio 1.0 asks for exactly 32 by 32 pixels, even on a screen with scaling.
bool ShowsTheDesignedPictureAt32(const QIcon& icon) {
    return Pixels(icon.pixmap(QSize(32, 32), 1.0).toImage()) == Pixels(QImage(Wexo_xpm));
}

} // namespace

// The frame's sizes until the main form has been drawn; every installed size after.
TEST(ApplicationIcon, FrameSizesFirstThenEveryInstalledSizeOnceTheWindowShows) {
    TTestArguments arguments;
    TApplication application(arguments.argc, arguments.argv);
    EXPECT_EQ(Sizes(QApplication::windowIcon()), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_TRUE(ShowsTheDesignedPictureAt32(QApplication::windowIcon()));

    TForm* form = application.CreateForm<TForm>();
    form->SetBounds(0, 0, 200, 100);
    application.ShowMainForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QList<QSize> every = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    // The full set may arrive some time after the window is exposed, so the test keeps processing
    // events until it is there or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sizes(QApplication::windowIcon()) == every; }));
    EXPECT_EQ(Sizes(form->windowIcon()), every);
    EXPECT_TRUE(ShowsTheDesignedPictureAt32(QApplication::windowIcon()));
}
