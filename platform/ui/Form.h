// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <functional>

#include <wexo/Component.h>

namespace wexo {

enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// A top-level window built from a stored layout. Its bounds are the outer frame
// rectangle; its state reads normal or maximized while the user has it minimized;
// its controls keep their places and scroll when the window is smaller than they need.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Owns the form's non-visual components; they go with the form.
    TComponent* ComponentOwner() { return &components_; }

    // The outer rectangle; while minimized, that of the normal state.
    QRect Bounds() const;
    int Left() const { return Bounds().x(); }
    int Top() const { return Bounds().y(); }
    int Width() const { return Bounds().width(); }
    int Height() const { return Bounds().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Applied as asked, except where a display cannot make it (see DisplayableBounds);
    // the first showing fits them to the screens where they do not fit.
    void SetBounds(int left, int top, int width, int height);

    TWindowState WindowState() const { return state_; }
    void SetWindowState(TWindowState state);

    // The first showing runs OnShow before the window is displayed, in its state.
    void Show();
    // Displays the window minimized; OnShow waits until the user first restores it.
    void ShowMinimizedUnshown();
    bool WasShown() const { return shown_; }

    // Asks OnCloseQuery whether the form may close. Asked again while it answers (a
    // logout while the box of a failed save is open), the form refuses: that close is
    // the one being answered.
    bool CloseQuery();

signals:
    void OnShow();
    void OnCloseQuery(bool& canClose);

protected:
    // Places the window where its stored layout says and puts the layout's controls
    // into the scrolling client area, keeping their places and tab order. Called
    // once, after the layout is set up.
    void AdoptStoredLayout();
    // Runs an event handler under the application's error display; false when it raised.
    bool Handle(const std::function<void()>& handler) const;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins FrameMargins() const;
    void ApplyNormalBounds();
    // Shrinks the window where it would not fit a display with this frame around it.
    void KeepDisplayable(QMargins frame);
    void FollowFrame();
    void Display();
    // Fits the bounds that OnShow left to the screens where the window would not be seen
    // whole, as a window restored to a desktop that has since changed must be; under a
    // compositor, which places the window itself, only its size.
    void KeepOnDesktop();
    // Runs OnShow the first time only, then keeps the window on the desktop; true when
    // it ran.
    bool RunOnShowOnce();

    TComponent components_{nullptr};
    // The outer rectangle last asked for, and the frame it was applied with.
    QRect normalBounds_;
    QMargins appliedFrameMargins_;
    bool frameSettled_ = false;
    TWindowState state_ = wsNormal;
    bool shown_ = false;
    bool maximizeWhenExposed_ = false;
    bool answeringCloseQuery_ = false;
};

} // namespace wexo
