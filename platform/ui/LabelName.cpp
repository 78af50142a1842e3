// SPDX-License-Identifier: MIT
#include "internal/LabelName.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace wexo::internal {

namespace {

// Gives a label's buddy the label's text as accessible name unless it has one; a combo box shares
// it with its popup list and its line edit, which is null when not editable.
void NameUnnamed(QWidget* control, const QString& name) {
    if (control != nullptr && control->accessibleName().isEmpty()) {
        control->setAccessibleName(name);
    }
}

} // namespace

void NameBuddyByLabel(const QLabel& label) {
    QWidget* buddy = label.buddy();
    NameUnnamed(buddy, label.text());
    if (auto* box = qobject_cast<QComboBox*>(buddy)) {
        NameUnnamed(box->view(), label.text());
        NameUnnamed(box->lineEdit(), label.text());
    }
}

} // namespace wexo::internal
