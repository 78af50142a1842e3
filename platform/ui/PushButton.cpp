// SPDX-License-Identifier: MIT
#include "internal/PushButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace wexo::internal {

namespace {

// Makes Enter click the push button that has the focus. AdoptPushButton switches off Qt's
// default-button handling and installs a filter that swallows the key press and clicks instead.
bool IsEnterAlone(const QKeyEvent& key) {
    // Keypad Enter carries KeypadModifier, which is masked out; Ctrl+Enter still fails.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class TEnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && event->type() == QEvent::KeyPress &&
            IsEnterAlone(*static_cast<QKeyEvent*>(event))) {
            button->click();
            return true;
        }
        return false;
    }
};

} // namespace

void AdoptPushButton(QPushButton& button) {
    button.setAutoDefault(false);
    button.setDefault(false);
    // The button is the filter's parent and deletes it.
    button.installEventFilter(new TEnterClicks(&button));
}

} // namespace wexo::internal
