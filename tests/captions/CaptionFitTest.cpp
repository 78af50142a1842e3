// SPDX-License-Identifier: MIT
// Every caption of the window and of the font dialog fits its control, in the font that
// fontconfig gives for the designed face: labels in their designed width, push buttons
// inside their frame. run-with-font.sh runs this with one font package's fonts alone.
#include "tests/main_window/FrameFormFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QXmlStreamReader>

#include "platform/ui/internal/FontDialogWindow.h"

namespace {

// The controls of the stored layout by name, each with its designed rectangle.
QHash<QString, QRect> DesignedRectangles(const QString& layoutFile) {
    QFile file(layoutFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << layoutFile.toStdString();
    QXmlStreamReader layout(&file);
    QHash<QString, QRect> rectangles;
    QString control;
    // A rect carries no name of its own, so it is filed under the widget element opened last. This
    // relies on a widget's geometry standing before its child widgets; a second rect under the
    // same name replaces the first.
    while (!layout.atEnd()) {
        if (layout.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (layout.name() == u"widget") {
            control = layout.attributes().value("name").toString();
        } else if (layout.name() == u"rect") {
            int values[4] = {};
            // The children are taken by position, as x, y, width and height: 8, 12, 90, 17 becomes
            // QRect(8, 12, 90, 17). readElementText() stops at the child's end tag, so the next
            // round finds its sibling. Text that is not a number reads as 0.
            for (int& value : values) {
                layout.readNextStartElement();
                value = layout.readElementText().toInt();
            }
            rectangles.insert(control, QRect(values[0], values[1], values[2], values[3]));
        }
    }
    // Malformed XML also makes atEnd() true and ends the loop, so only this check tells a broken
    // layout from one read to its end.
    EXPECT_FALSE(layout.hasError()) << layout.errorString().toStdString();
    return rectangles;
}

// The width a caption may take in a control of the given rectangle.
int CaptionRoom(const QWidget& control, const QRect& rectangle) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        QStyleOptionButton option;
        // Takes state, font metrics and direction from the live button; the rectangle is then
        // replaced, so that the style measures the size given by the caller and not the button's
        // current one.
        option.initFrom(button);
        option.rect = QRect(QPoint(), rectangle.size());
        option.text = button->text();
        // The style subtracts different parts for each kind: the indicator and its spacing for a
        // check box, the frame for a push button.
        const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(button) != nullptr
                                                ? QStyle::SE_CheckBoxContents
                                                : QStyle::SE_PushButtonContents;
        return control.style()->subElementRect(contents, &option, button).width();
    }
    return rectangle.width();
}

// Empty for any control that is neither a label nor a button, which callers take as nothing to
// check.
QString CaptionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    return {};
}

// The captions among the widgets that are wider than their room, a line each.
std::string CutCaptions(const std::vector<std::pair<QWidget*, QRect>>& controls) {
    std::string cut;
    for (const auto& [control, rectangle] : controls) {
        const QString caption = CaptionOf(*control);
        if (caption.isEmpty()) {
            continue;
        }
        const int width = QFontMetrics(control->font()).horizontalAdvance(caption);
        const int room = CaptionRoom(*control, rectangle);
        // A caption exactly as wide as its room fits: 80 pixels in 80 pass, 81 in 80 are reported.
        if (width > room) {
            cut += control->objectName().toStdString() + " \"" + caption.toStdString() +
                   "\": " + std::to_string(width) + " pixels in " + std::to_string(room) + " (" +
                   QFontInfo(control->font()).family().toStdString() + ")\n";
        }
    }
    return cut;
}

using CaptionFitTest = FrameFormTest;

TEST_F(CaptionFitTest, TheDesignedFaceIsDrawnInTheFontOfThePackage) {
    const char* expected = std::getenv("WEXO_EXPECTED_FAMILIES");
    ASSERT_NE(expected, nullptr) << "run-with-font.sh names the families of the package";
    // The names are split at commas without trimming, so a blank after a comma would become part
    // of the next name and match no family.
    const QStringList families = QString::fromUtf8(expected).split(',');
    for (QWidget* control : form_->findChildren<QWidget*>()) {
        if (CaptionOf(*control).isEmpty()) {
            continue;
        }
        // QFontInfo tells the family that is really drawn, whereas the control's QFont holds only
        // the one requested.
        EXPECT_TRUE(families.contains(QFontInfo(control->font()).family()))
            << control->objectName().toStdString() << " is drawn in "
            << QFontInfo(control->font()).family().toStdString();
    }
}

TEST_F(CaptionFitTest, EveryCaptionOfTheWindowFitsItsDesignedRectangle) {
    const QHash<QString, QRect> designed = DesignedRectangles(WEXO_STORED_LAYOUT);
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* control : form_->findChildren<QWidget*>()) {
        // Widgets without an entry in the layout, such as those added while the form is built, are
        // left out. The designed rectangle is used because adopting a stored layout resizes
        // frameless labels to their captions, so their current width would hide a caption that has
        // outgrown its design.
        if (designed.contains(control->objectName())) {
            controls.emplace_back(control, designed.value(control->objectName()));
        }
    }
    // Guards against passing with hardly anything compared, for instance when the layout yields no
    // names that match the form's controls.
    ASSERT_GE(controls.size(), 10u) << "the labels and buttons of " << WEXO_STORED_LAYOUT;
    const std::string cut = CutCaptions(controls);
    EXPECT_TRUE(cut.empty()) << cut;
}

TEST_F(CaptionFitTest, EveryCaptionOfTheFontDialogFitsItsControl) {
    internal::TFontDialogWindow dialog(form_);
    dialog.show();
    // Handles the events that showing the dialog has queued before any control's rectangle is read
    // below.
    QApplication::processEvents();
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) != nullptr ||
            qobject_cast<QAbstractButton*>(control) != nullptr) {
            // With no stored layout to compare against, the room is the size each control has in
            // the shown dialog.
            controls.emplace_back(control, control->rect());
        }
    }
    // An empty list would give an empty report and let the test pass without checking a caption.
    ASSERT_FALSE(controls.empty());
    const std::string cut = CutCaptions(controls);
    EXPECT_TRUE(cut.empty()) << cut;
    dialog.close();
}

} // namespace
