// SPDX-License-Identifier: MIT
#include "internal/StoredControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "internal/EditBox.h"
#include "internal/LabelName.h"
#include "internal/PushButton.h"
#include "platform/ui/Font.h"

namespace wexo::internal {

namespace {

void AdoptLabel(QLabel& label) {
    // A caption is text as it stands; a path shown in a panel may look like markup.
    label.setTextFormat(Qt::PlainText);
    // A plain label takes the size of its caption in the font it inherits: the
    // stored size is what the designed face gave.
    if (label.frameShape() == QFrame::NoFrame) {
        label.adjustSize();
    }
    NameBuddyByLabel(label);
}

} // namespace

void AdoptStoredControl(QWidget& control) {
    AdoptDesignedFont(control);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        AdoptLabel(*label);
    } else if (auto* button = qobject_cast<QPushButton*>(&control)) {
        AdoptPushButton(*button);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        AdoptEditBox(*edit);
    }
}

} // namespace wexo::internal
