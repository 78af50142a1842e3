// SPDX-License-Identifier: MIT
#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>
#include <QWindow>
#include <limits>

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"

namespace wexo {

namespace {

bool IsEnterAlone(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// What an edit box's stored height gives beyond its font's line height; the box
// keeps it when its font changes, so that a larger font is not cut.
constexpr const char* kBorderAroundLineProperty = "borderAroundLine";

void KeepBorderAroundLine(QLineEdit& edit) {
    edit.setProperty(kBorderAroundLineProperty, edit.height() - edit.fontMetrics().height());
}

void FitHeightToFont(QLineEdit& edit) {
    const QVariant border = edit.property(kBorderAroundLineProperty);
    if (border.isValid()) {
        edit.resize(edit.width(), edit.fontMetrics().height() + border.toInt());
    }
}

bool IsKeyboardOrActivation(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

TForm::~TForm() = default;

QMargins TForm::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect TForm::Bounds() const {
    // Minimized before it was ever decorated, the window has yet to take the rectangle
    // it was given.
    return !frameSettled_ && (windowState() & Qt::WindowMinimized) != 0 ? normalBounds_
                                                                        : frameGeometry();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    normalBounds_ = QRect(left, top, width, height);
    ApplyNormalBounds();
}

void TForm::ApplyNormalBounds() {
    appliedFrameMargins_ = FrameMargins();
    move(normalBounds_.topLeft());
    resize(normalBounds_.size().shrunkBy(appliedFrameMargins_));
}

// The window manager decorates a window only after it was placed and sized
// without a frame; once the frame is known, the outer rectangle asked for is
// applied again. From then on the window manager keeps the normal rectangle.
void TForm::FollowFrame() {
    if (frameSettled_ ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    const QMargins frame = FrameMargins();
    if (frame.isNull()) {
        return;
    }
    frameSettled_ = true;
    if (frame != appliedFrameMargins_) {
        ApplyNormalBounds();
    }
}

void TForm::SetWindowState(TWindowState state) {
    state_ = state;
    if (isVisible()) {
        Display();
    }
}

void TForm::Display() {
    switch (state_) {
    case wsMaximized:
        // A window manager learns the rectangle that restoring returns to only from
        // a window it has shown normal; so the first showing maximizes once exposed.
        if (isVisible()) {
            showMaximized();
        } else {
            maximizeWhenExposed_ = true;
            showNormal();
            windowHandle()->installEventFilter(this);
        }
        break;
    case wsMinimized:
        showMinimized();
        break;
    case wsNormal:
        showNormal();
        break;
    }
}

void TForm::Show() {
    if (!shown_) {
        shown_ = true;
        emit OnShow();
    }
    Display();
}

void TForm::ShowMinimizedUnshown() {
    showMinimized();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    emit OnCloseQuery(canClose);
    return canClose;
}

void TForm::AdoptStoredLayout() {
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid()) {
        SetBounds(left.toInt(), top.toInt(), width(), height());
    }
    ApplyDesignedFontColor(*this);
    QList<QWidget*> tabOrder;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
            tabOrder.append(widget);
        }
    }
    auto* client = new QWidget;
    QSize extent;
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        const QRect place = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(client);
        control->setGeometry(place);
        control->setVisible(!hidden);
        extent = extent.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
    }
    for (QWidget* control : client->findChildren<QWidget*>()) {
        ApplyDesignedFontColor(*control);
        // A caption is text as it stands; a path shown in a panel may look like markup.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setTextFormat(Qt::PlainText);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setAutoDefault(false);
            button->setDefault(false);
            button->installEventFilter(this);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // An edit box holds text of any length; Qt's default limit would cut a
            // longer stored text, and the cut text would be saved at close.
            edit->setMaxLength(std::numeric_limits<int>::max());
            KeepBorderAroundLine(*edit);
            edit->installEventFilter(this);
        }
    }
    client->setFixedSize(extent);
    clientArea_ = new QScrollArea(this);
    clientArea_->setFrameShape(QFrame::NoFrame);
    clientArea_->setFocusPolicy(Qt::NoFocus);
    clientArea_->setWidget(client);
    // A plain label takes the size of its caption in its font, once it has the font
    // it inherits: the stored size is what the designed face gave.
    for (QLabel* label : client->findChildren<QLabel*>()) {
        if (label->frameShape() == QFrame::NoFrame) {
            label->adjustSize();
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clientArea_);
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
}

bool TForm::Handle(const std::function<void()>& handler) const {
    return Application->HandleEvent(handler);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (CloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates now = windowState();
        // Minimizing minimizes the application; the form keeps its state.
        if ((now & Qt::WindowMinimized) == 0 && !maximizeWhenExposed_) {
            state_ = (now & Qt::WindowMaximized) != 0 ? wsMaximized : wsNormal;
            if (!shown_) {
                shown_ = true;
                emit OnShow();
                Display();
            }
            FollowFrame();
        }
    }
    QWidget::changeEvent(event);
}

void TForm::moveEvent(QMoveEvent* event) {
    FollowFrame();
    QWidget::moveEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    FollowFrame();
    QWidget::resizeEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && maximizeWhenExposed_ &&
        windowHandle()->isExposed()) {
        maximizeWhenExposed_ = false;
        showMaximized();
        return false;
    }
    if (event->type() == QEvent::FontChange) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            FitHeightToFont(*edit);
        }
    } else if (event->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && IsKeyboardOrActivation(static_cast<QFocusEvent*>(event)->reason())) {
            edit->selectAll();
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && IsEnterAlone(*static_cast<QKeyEvent*>(event))) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace wexo
