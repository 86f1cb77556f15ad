#pragma once

class QTabWidget;
class QWidget;

namespace quarn::ui {

// Ctrl+Tab and Ctrl+Page Down show the next page of tabs, Ctrl+Shift+Tab and Ctrl+Page Up
// the previous one, wrapping round, wherever the focus is in window: in a list, whose value
// they leave alone, on a check box or on a button below the tab control, from where the
// focus moves to the new page's tab.
void installPageKeys(QWidget& window, QTabWidget& tabs);

} // namespace quarn::ui
