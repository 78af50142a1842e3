// SPDX-License-Identifier: MIT
#include "internal/AccessibleInterfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/Form.h"

namespace wexo::internal {

namespace {

// Qt's interface for a combo box gives it its current text as its name on Linux, so a
// screen reader announces the value twice and never the label. This one is named as
// any control is (its accessible name, else its buddy label's text) and otherwise
// describes the box as Qt's does: its list, then its edit when it is editable.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = Box()->isEditable();
        return state;
    }

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> parts = Parts();
        return index >= 0 && index < parts.size()
                   ? QAccessible::queryAccessibleInterface(parts[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Parts().indexOf(child->object()));
    }

    // The box keeps the keyboard focus for its edit, which a screen reader follows.
    QAccessibleInterface* focusChild() const override {
        if (Box()->isEditable() && Box()->hasFocus()) {
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        }
        return QAccessibleWidget::focusChild();
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QList<QWidget*> Parts() const {
        QList<QWidget*> parts{Box()->view()};
        if (Box()->isEditable()) {
            parts.append(Box()->lineEdit());
        }
        return parts;
    }
};

// Qt asks the factories for each class of an object, from the most derived one up,
// the last one installed first.
QAccessibleInterface* CreateAccessibleInterface(const QString& /*className*/, QObject* object) {
    if (auto* box = qobject_cast<QComboBox*>(object)) {
        return new TComboBoxAccessible(box);
    }
    // A plain widget is described as a filler; a form is the application's frame.
    if (auto* form = qobject_cast<TForm*>(object); form != nullptr && form->isWindow()) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateAccessibleInterface);
}

} // namespace wexo::internal
