#pragma once

#include <QAccessibleWidget>

#include <vector>

class QTabBar;

namespace quarn::ui {

// A tab bar as assistive technology sees it: a page tab list with one page tab per tab,
// the tab of the shown page selected. The toolkit's own tabs never report "selected".
class AccessiblePageTabs final : public QAccessibleWidget {
public:
    explicit AccessiblePageTabs(QTabBar* bar);
    ~AccessiblePageTabs() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QTabBar* bar() const;

    // The tabs' interfaces, made when first asked for and owned by the toolkit's cache
    // under these ids until this interface goes.
    mutable std::vector<QAccessible::Id> m_tabs;
};

} // namespace quarn::ui
