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
// any control is (its accessible name, else its buddy label's text), shows the current
// text as the box's read-only text, where a screen reader reads what a control
// displays, and otherwise describes the box as Qt's does: its list, then its edit when
// it is editable.
class TComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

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

    QString text(int startOffset, int endOffset) const override {
        return Box()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
    // Nothing of the text is selected, it has no caret and no place of its own on the
    // screen: the box's edit, when it has one, is where the user edits it.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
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
