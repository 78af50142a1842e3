#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"

namespace {

bool IsEnterAlone(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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

void TForm::SetBounds(int left, int top, int width, int height) {
    const QMargins frame = FrameMargins();
    move(left, top);
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    appliedFrameMargins_ = frame;
}

// The window manager adds the frame after the window was sized without it; the
// outer size that was asked for still holds.
void TForm::KeepOuterSizeAcrossFrameChange() {
    const QMargins frame = FrameMargins();
    if (frame == appliedFrameMargins_ ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const QSize outer = size().grownBy(appliedFrameMargins_);
    appliedFrameMargins_ = frame;
    resize(outer.shrunkBy(frame));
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
        showMaximized();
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
        move(left.toInt(), top.toInt());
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
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setAutoDefault(false);
            button->setDefault(false);
            button->installEventFilter(this);
        } else if (qobject_cast<QLineEdit*>(control) != nullptr) {
            control->installEventFilter(this);
        }
    }
    client->setFixedSize(extent);
    clientArea_ = new QScrollArea(this);
    clientArea_->setFrameShape(QFrame::NoFrame);
    clientArea_->setFocusPolicy(Qt::NoFocus);
    clientArea_->setWidget(client);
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
        if ((now & Qt::WindowMinimized) == 0) {
            state_ = (now & Qt::WindowMaximized) != 0 ? wsMaximized : wsNormal;
            if (!shown_) {
                shown_ = true;
                emit OnShow();
                Display();
            }
        }
    }
    QWidget::changeEvent(event);
}

void TForm::moveEvent(QMoveEvent* event) {
    KeepOuterSizeAcrossFrameChange();
    QWidget::moveEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    KeepOuterSizeAcrossFrameChange();
    QWidget::resizeEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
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
