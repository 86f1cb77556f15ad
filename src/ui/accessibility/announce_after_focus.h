#pragma once

#include <QAccessible>
#include <QMetaObject>
#include <QWidget>

namespace quarn::ui {

// A screen reader reads a list that takes the focus without its entry: announce runs once
// the list's own focus has been told, which is after the focus event, and only while the
// list still has the focus.
template <class Announce> void announceAfterFocus(QWidget& list, Announce announce)
{
    if (!QAccessible::isActive())
        return;
    QMetaObject::invokeMethod(
        &list,
        [&list, announce] {
            if (list.hasFocus())
                announce();
        },
        Qt::QueuedConnection);
}

} // namespace quarn::ui
