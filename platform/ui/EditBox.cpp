// SPDX-License-Identifier: MIT
#include "internal/EditBox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <limits>

#include "internal/SingleLineValidator.h"

namespace wexo::internal {

namespace {

bool IsKeyboardOrActivation(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::ActiveWindowFocusReason;
}

class TEditBoxBehaviour : public QObject {
public:
    // What the box's stored height gives beyond its font's line height; the box
    // keeps it when its font changes, so that a larger font is not cut.
    TEditBoxBehaviour(QLineEdit& edit)
        : QObject(&edit), borderAroundLine_(edit.height() - edit.fontMetrics().height()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr) {
            return false;
        }
        if (event->type() == QEvent::FontChange) {
            edit->resize(edit->width(), edit->fontMetrics().height() + borderAroundLine_);
        } else if (event->type() == QEvent::FocusIn &&
                   IsKeyboardOrActivation(static_cast<QFocusEvent*>(event)->reason())) {
            edit->selectAll();
        }
        return false;
    }

private:
    int borderAroundLine_;
};

} // namespace

void AdoptEditBox(QLineEdit& edit) {
    // Qt's default limit would cut a longer stored text, and the cut text would be
    // saved at close.
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setValidator(new TSingleLineValidator(&edit));
    edit.installEventFilter(new TEditBoxBehaviour(edit));
}

} // namespace wexo::internal
