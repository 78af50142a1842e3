// SPDX-License-Identifier: MIT
#include "internal/ScrollingClient.h"

#include <QList>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace wexo::internal {

namespace {

// Moves a window's direct child controls onto a fixed-size client inside a scroll area. The tab
// order is read before any control moves, because a new parent changes the focus chain, and is set
// again once all are in place.
QList<QWidget*> TabOrderOf(QWidget& window) {
    QList<QWidget*> order;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
            order.append(widget);
        }
    }
    return order;
}

void RestoreTabOrder(const QList<QWidget*>& order) {
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

} // namespace

QWidget* MoveControlsIntoScrollingClient(QWidget& window) {
    const QList<QWidget*> tabOrder = TabOrderOf(window);
    auto* client = new QWidget;
    QSize extent;
    for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        const QRect place = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(client);
        // setParent moves a control to the origin and hides it, so its place and visibility are
        // put back.
        control->setGeometry(place);
        control->setVisible(!hidden);
        // QRect::right() is left + width - 1: a control at 10 that is 80 wide has right() 89 and
        // needs 90.
        extent = extent.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
    }
    client->setFixedSize(extent);
    auto* area = new QScrollArea(&window);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(client);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    RestoreTabOrder(tabOrder);
    return client;
}

} // namespace wexo::internal
