#include "ui/accessibility/accessible_drop_down.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace quarn::ui {

AccessibleDropDown::AccessibleDropDown(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox* AccessibleDropDown::list() const { return static_cast<QComboBox*>(widget()); }

QString AccessibleDropDown::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText();
    // The accessible name, else the text of the label whose buddy the list is.
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleDropDown::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = list()->view()->isVisible();
    return state;
}

int AccessibleDropDown::childCount() const { return 1; }

QAccessibleInterface* AccessibleDropDown::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
}

int AccessibleDropDown::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->object() == list()->view() ? 0 : -1;
}

QStringList AccessibleDropDown::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << showMenuAction() << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleDropDown::doAction(const QString& actionName)
{
    if ((actionName == showMenuAction() || actionName == pressAction()) && widget()->isEnabled()) {
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace quarn::ui
