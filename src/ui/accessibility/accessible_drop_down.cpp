/*
 * Answers assistive technology's questions about a combo box by asking the live widget each time,
 * so nothing here is cached. spokenEntry supplies the wording: the value and the text methods go
 * through entry(), which prefers the accessible text that readPlaceholdersAs may have stored on an
 * item. The chosen entry is exposed as read-only text without caret or selection.
 * announceEntryChanges works apart from the interface class, sending focus events for the popup's
 * view.
 */
#include "ui/accessibility/accessible_drop_down.h"

#include "core/game_catalogue.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace quarn::ui {

AccessibleDropDown::AccessibleDropDown(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox* AccessibleDropDown::list() const { return static_cast<QComboBox*>(widget()); }

QString AccessibleDropDown::entry() const { return spokenEntry(*list(), list()->currentIndex()); }

void* AccessibleDropDown::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the text base must come before the conversion to void*: that base lies at
    // another address than the object's first one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleDropDown::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return entry();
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
    // A disabled list offers neither action, and doAction makes the same check because the state
    // may change between the two calls.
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

void AccessibleDropDown::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleDropDown::selectionCount() const { return 0; }

void AccessibleDropDown::addSelection(int, int) { }

void AccessibleDropDown::removeSelection(int) { }

void AccessibleDropDown::setSelection(int, int, int) { }

int AccessibleDropDown::cursorPosition() const { return 0; }

void AccessibleDropDown::setCursorPosition(int) { }

QString AccessibleDropDown::text(int startOffset, int endOffset) const
{
    const QString whole = entry();
    // The end is settled first because it bounds the start. With the entry "DOOM2", (3, -1)
    // becomes (3, 5) and gives "M2"; (9, 2) becomes (2, 2) and gives an empty text.
    if (endOffset < 0 || endOffset > whole.size())
        endOffset = int(whole.size());
    startOffset = qBound(0, startOffset, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int AccessibleDropDown::characterCount() const { return int(entry().size()); }

QRect AccessibleDropDown::characterRect(int) const { return {}; }

int AccessibleDropDown::offsetAtPoint(const QPoint&) const { return -1; }

void AccessibleDropDown::scrollToSubstring(int, int) { }

QString AccessibleDropDown::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString spokenEntry(const QComboBox& list, int index)
{
    if (index < 0)
        return {};
    const QString spoken = list.itemData(index, Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? list.itemText(index) : spoken;
}

void readPlaceholdersAs(QComboBox& list, const QString& spoken)
{
    // Only the accessible role is set, so the visible hyphens stay. Entries added later need
    // another call.
    for (int index = 0; index < list.count(); ++index)
        if (list.itemText(index) == GameCatalogue::placeholder())
            list.setItemData(index, spoken, Qt::AccessibleTextRole);
}

void announceEntryChanges(QComboBox& list)
{
    // The list is also the context object, so the connection ends with it and the captured
    // reference stays valid. Each call adds a connection, so a second call would announce a change
    // twice.
    QObject::connect(&list, &QComboBox::currentIndexChanged, &list, [&list](int index) {
        if (index < 0 || !QAccessible::isActive() || !list.hasFocus() || list.view()->isVisible())
            return;
        QAccessibleEvent focus(list.view(), QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    });
}

} // namespace quarn::ui
