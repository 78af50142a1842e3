// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QImage>
#include <QMap>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

using namespace wexo;

namespace {

// The palette of a dark desktop theme, on the Fusion style.
QPalette DarkFusionPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

double Luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The contrast of the text that a control shows against its background: the
// background is the colour most of the picture has, the text the pixel that differs
// from it most.
double TextContrast(QWidget& control) {
    const QImage picture = control.grab().toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    const QRgb background =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double contrast = 1.0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        contrast = std::max(contrast, Contrast(*it, background));
    }
    return contrast;
}

class DarkPaletteTest : public FrameFormTest {
protected:
    void BeforeTheWindowIsCreated() override {
        QApplication::setStyle("Fusion");
        QApplication::setPalette(DarkFusionPalette());
    }
};

TEST_F(DarkPaletteTest, TheEditBoxAndTheListBoxStayReadable) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->Edit1()->deselect();
    ASSERT_EQ(form_->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));

    // Enough for body text, by the usual measure of legibility.
    EXPECT_GE(TextContrast(*form_->Edit1()), 4.5);
    EXPECT_GE(TextContrast(*form_->ListBox1()), 4.5);
    EXPECT_EQ(form_->Edit1()->palette().color(QPalette::Text), QColor(Qt::black));

    ASSERT_TRUE(form_->close());
    EXPECT_NE(ReadFile(ParameterFile()).find("FontColor=0\r\n"), std::string::npos);
}

} // namespace
