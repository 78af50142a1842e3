// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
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
};

// Reads every message box that shows and dismisses it with OK.
class TMessageBoxReader {
public:
    TMessageBoxReader()
        : watcher_([this](QMessageBox& box) {
              shown_.push_back(
                  {ToUtf8(box.windowTitle()), ToUtf8(box.text()), box.icon(), box.textFormat()});
              box.button(QMessageBox::Ok)->click();
          }) {}

    const std::vector<TShownBox>& Shown() const { return shown_; }

private:
    std::vector<TShownBox> shown_;
    TModalWatcher<QMessageBox> watcher_;
};
