// SPDX-License-Identifier: MIT
#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include "internal/DisplayableBounds.h"
#include "internal/FirstExposure.h"
#include "internal/ScrollingClient.h"
#include "internal/StoredControl.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"

namespace wexo {

namespace {

// A Wayland compositor places every window itself and tells no client where.
bool PlacedByCompositor() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
    QRect outer = !frameSettled_ && (windowState() & Qt::WindowMinimized) != 0 ? normalBounds_
                                                                               : frameGeometry();
    // The window's position is the one it was last given, not what Qt makes of it.
    if (PlacedByCompositor()) {
        outer.moveTopLeft(normalBounds_.topLeft());
    }
    return outer;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    normalBounds_ = internal::DisplayableBounds(left, top, width, height);
    ApplyNormalBounds();
}

void TForm::ApplyNormalBounds() {
    appliedFrameMargins_ = FrameMargins();
    move(normalBounds_.topLeft());
    resize(internal::DisplayableClientSize(normalBounds_.size(), appliedFrameMargins_));
}

void TForm::KeepDisplayable(QMargins frame) {
    const QSize client = size().boundedTo(internal::LargestClientSize(frame));
    if (client != size()) {
        resize(client);
    }
}

// The window manager decorates a window only after it was placed and sized
// without a frame; once the frame is known, the outer rectangle asked for is
// applied again. From then on the window manager keeps the normal rectangle,
// except where a frame that grows later or a resize from outside would take the
// window past what a display can make.
void TForm::FollowFrame() {
    if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    const QMargins frame = FrameMargins();
    if (frameSettled_) {
        KeepDisplayable(frame);
        return;
    }
    if (!internal::IsKnownFrame(frame)) {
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
            internal::WhenFirstExposed(*windowHandle(), [this] {
                maximizeWhenExposed_ = false;
                showMaximized();
            });
        }
        break;
    case wsMinimized:
        showMinimized();
        break;
    case wsNormal:
        showNormal();
        break;
    }
    // A Wayland window draws its own frame, known as soon as it is shown; no move or
    // resize tells of it.
    FollowFrame();
}

void TForm::KeepOnDesktop() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    QRect fitted = internal::FittedToScreens(normalBounds_, areas);
    if (PlacedByCompositor()) {
        fitted.moveTopLeft(normalBounds_.topLeft());
    }
    if (fitted != normalBounds_) {
        normalBounds_ = fitted;
        ApplyNormalBounds();
    }
}

bool TForm::RunOnShowOnce() {
    if (shown_) {
        return false;
    }
    shown_ = true;
    emit OnShow();
    KeepOnDesktop();
    return true;
}

void TForm::Show() {
    RunOnShowOnce();
    Display();
}

void TForm::ShowMinimizedUnshown() {
    showMinimized();
}

bool TForm::CloseQuery() {
    if (answeringCloseQuery_) {
        return false;
    }
    answeringCloseQuery_ = true;
    bool canClose = true;
    emit OnCloseQuery(canClose);
    answeringCloseQuery_ = false;
    return canClose;
}

void TForm::AdoptStoredLayout() {
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid()) {
        SetBounds(left.toInt(), top.toInt(), width(), height());
    }
    AdoptDesignedFont(*this);
    QWidget* client = internal::MoveControlsIntoScrollingClient(*this);
    for (QWidget* control : client->findChildren<QWidget*>()) {
        internal::AdoptStoredControl(*control);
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
            if (RunOnShowOnce()) {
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

} // namespace wexo
