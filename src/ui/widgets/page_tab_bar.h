#pragma once

#include <QTabBar>

namespace quarn::ui {

// The tabs of the main window's tab control. Tells assistive technology which tab is
// selected when the shown page changes (see accessible_page_tabs.h), and that the focus is on
// the shown page's tab when the bar takes it.
class PageTabBar final : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_shown = -1;
};

} // namespace quarn::ui
