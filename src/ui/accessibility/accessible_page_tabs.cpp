/*
 * Gives the tabs of a QTabBar accessible interfaces, although a tab is no object. The bar's
 * interface makes a tab's interface when child() is first asked for it, registers it with
 * QAccessible and keeps the id by tab index; its destructor deletes them. A tab's interface holds
 * just the bar and that index and reads the rest from the bar when asked, so after tabs are moved
 * or removed it speaks for whichever tab now has its index.
 */
#include "ui/accessibility/accessible_page_tabs.h"

#include "ui/accessibility/accessible_text.h"

#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace quarn::ui {

namespace {

// One tab: it has no object of its own, only its bar and its place there.
class AccessiblePageTab final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessiblePageTab(QTabBar* bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // The interface can outlive its tab: with three tabs cut to two, index 2 is no longer below
    // count(), and the text, state, rectangle and actions come back empty.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(m_bar->tabText(m_index));
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const bool shown = m_bar->currentIndex() == m_index;
        state.focusable = true;
        state.selectable = true;
        state.selected = shown;
        // The bar holds the keyboard focus for its tabs, so the focus is reported on the current
        // one.
        state.focused = shown && m_bar->hasFocus();
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        // A tab scrolled out of a crowded bar is still visible to Qt but lies outside the bar's
        // rectangle.
        state.offscreen = state.invisible || !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return state;
    }

    QRect rect() const override
    {
        if (!isValid() || !m_bar->isVisible())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QStringList actionNames() const override
    {
        return isValid() && !state().disabled ? QStringList { pressAction() } : QStringList {};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && isValid() && !state().disabled)
            m_bar->setCurrentIndex(m_index);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the bar is destroyed, which isValid() tests before the bar is used.
    QPointer<QTabBar> m_bar;
    int m_index;
};

} // namespace

AccessiblePageTabs::AccessiblePageTabs(QTabBar* bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList)
{
}

AccessiblePageTabs::~AccessiblePageTabs()
{
    // Zero marks a tab nobody has asked for, so there is nothing to delete.
    for (QAccessible::Id id : m_tabs)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QTabBar* AccessiblePageTabs::bar() const { return static_cast<QTabBar*>(widget()); }

QString AccessiblePageTabs::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutMnemonic(bar()->tabText(bar()->currentIndex()));
    return QAccessibleWidget::text(t);
}

int AccessiblePageTabs::childCount() const { return bar()->count(); }

QAccessibleInterface* AccessiblePageTabs::child(int index) const
{
    if (index < 0 || index >= bar()->count())
        return nullptr;
    // Asking for index 3 first makes four slots, three of them still zero. The resize comes before
    // the reference below is taken, since growing the vector may move its elements.
    if (m_tabs.size() <= std::size_t(index))
        m_tabs.resize(std::size_t(index) + 1, 0);
    QAccessible::Id& id = m_tabs[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new AccessiblePageTab(bar(), index));
    return QAccessible::accessibleInterface(id);
}

int AccessiblePageTabs::indexOfChild(const QAccessibleInterface* child) const
{
    // Tabs have no object() to compare, so the interface pointers themselves are matched; an
    // interface that child() did not make gives -1.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] && QAccessible::accessibleInterface(m_tabs[i]) == child)
            return int(i);
    return -1;
}

} // namespace quarn::ui
