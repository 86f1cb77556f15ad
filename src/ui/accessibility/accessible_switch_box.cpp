/*
 * Overrides the parts of the toolkit's widget interface that depend on the check box's three
 * states and its caption, and leaves the rest to QAccessibleWidget.
 */
#include "ui/accessibility/accessible_switch_box.h"

#include "ui/accessibility/accessible_text.h"

#include <QCheckBox>

namespace quarn::ui {

AccessibleSwitchBox::AccessibleSwitchBox(QCheckBox* box)
    : QAccessibleWidget(box, QAccessible::CheckBox)
{
}

QCheckBox* AccessibleSwitchBox::box() const { return static_cast<QCheckBox*>(widget()); }

QString AccessibleSwitchBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutMnemonic(box()->text());
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleSwitchBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    // A partially checked box sets just checkStateMixed, since both flags come from the one
    // checkState().
    state.checked = box()->checkState() == Qt::Checked;
    state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
    return state;
}

QStringList AccessibleSwitchBox::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleSwitchBox::doAction(const QString& actionName)
{
    // click() takes the path of a user's press, so the box picks its next state and emits
    // clicked().
    if (actionName == toggleAction() && widget()->isEnabled())
        box()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace quarn::ui
