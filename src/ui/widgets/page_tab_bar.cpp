#include "ui/widgets/page_tab_bar.h"

#include <QAccessible>

#include <utility>

namespace quarn::ui {

namespace {

void selectionChanged(QTabBar* bar, int tab)
{
    if (tab < 0 || !QAccessible::isActive())
        return;
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* button = tabs ? tabs->child(tab) : nullptr;
    if (!button)
        return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

void focusOnTab(QTabBar* bar, int tab)
{
    if (tab < 0 || !QAccessible::isActive() || !bar->hasFocus())
        return;
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* button = tabs ? tabs->child(tab) : nullptr;
    if (!button)
        return;
    QAccessibleEvent event(button, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace

PageTabBar::PageTabBar(QWidget* parent)
    : QTabBar(parent)
{
    connect(this, &QTabBar::currentChanged, this, [this](int shown) {
        const int hidden = std::exchange(m_shown, shown);
        selectionChanged(this, hidden);
        selectionChanged(this, shown);
    });
}

// The toolkit tells of the focus on the bar as a whole, after this handler; the tab follows
// it, so that the reader says which page is shown.
void PageTabBar::focusInEvent(QFocusEvent* event)
{
    QTabBar::focusInEvent(event);
    QMetaObject::invokeMethod(
        this, [this] { focusOnTab(this, currentIndex()); }, Qt::QueuedConnection);
}

} // namespace quarn::ui
