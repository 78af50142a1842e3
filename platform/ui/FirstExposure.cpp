// SPDX-License-Identifier: MIT
#include "internal/FirstExposure.h"

#include <QEvent>
#include <QWindow>

namespace wexo::internal {

namespace {

// Runs an action once, when a window is first exposed, through an event filter that then removes
// itself.
class TFirstExposure : public QObject {
public:
    TFirstExposure(QWindow& window, std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        // An expose event also comes when a window stops being exposed, so the state is checked
        // too.
        if (window != nullptr && event->type() == QEvent::Expose && window->isExposed()) {
            // Removed first, so that an expose event during the action cannot run it again;
            // deletion is deferred because this object is still executing.
            window->removeEventFilter(this);
            deleteLater();
            action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void WhenFirstExposed(QWindow& window, std::function<void()> action) {
    // The window is the filter's parent and deletes it if no exposure ever comes.
    window.installEventFilter(new TFirstExposure(window, std::move(action)));
}

} // namespace wexo::internal
