// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Text.h"

using namespace wexo;

// Answers each modal window of type W from inside its own event loop, as soon as it
// shows, the way a user would.
template <class W> class TModalWatcher {
public:
    explicit TModalWatcher(std::function<void(W&)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownWindows(); });
        timer_.start(5);
    }

    int Answered() const { return answered_; }

private:
    void AnswerShownWindows() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(widget);
            if (window != nullptr && window->isVisible()) {
                ++answered_;
                answer_(*window);
            }
        }
    }

    std::function<void(W&)> answer_;
    QTimer timer_;
    int answered_ = 0;
};

struct TShownBox {
    std::string title;
    std::string text;
    QMessageBox::Icon icon;
    Qt::TextFormat format;
    std::vector<std::string> buttons;
};

// Reads every message box that shows and dismisses it: with OK where it has one;
// otherwise with the button whose text the test chose, or with Escape.
class TMessageBoxReader {
public:
    TMessageBoxReader()
        : watcher_([this](QMessageBox& box) {
              std::vector<std::string> buttons;
              for (QAbstractButton* button : box.buttons()) {
                  buttons.push_back(ToUtf8(button->text()));
              }
              shown_.push_back({ToUtf8(box.windowTitle()), ToUtf8(box.text()), box.icon(),
                                box.textFormat(), buttons});
              Answer(box);
          }) {}

    const std::vector<TShownBox>& Shown() const { return shown_; }

    // The button text that the next boxes without OK are answered with; before the
    // click, the test's preparation runs (to mend what made a save fail, say).
    void AnswerWith(const std::string& buttonText, std::function<void()> before = {}) {
        answer_ = buttonText;
        before_ = std::move(before);
    }

private:
    void Answer(QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
            ok->click();
            return;
        }
        if (before_) {
            std::exchange(before_, {})();
        }
        for (QAbstractButton* button : box.buttons()) {
            if (ToUtf8(button->text()) == answer_) {
                button->click();
                return;
            }
        }
        box.escapeButton()->click();
    }

    std::vector<TShownBox> shown_;
    std::string answer_;
    std::function<void()> before_;
    TModalWatcher<QMessageBox> watcher_;
};
