#include "ui/main_window/page_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace quarn::ui {

namespace {

// The next enabled page in that direction, as the tab widget's own keys choose it.
void turnPage(QTabWidget& tabs, int step)
{
    const int count = tabs.count();
    for (int i = 1; i < count; ++i) {
        const int page = ((tabs.currentIndex() + step * i) % count + count) % count;
        if (tabs.isTabEnabled(page)) {
            // From below the tab control the focus goes to the new page's tab: a page
            // turned where the focus is not would be seen but not heard.
            QWidget* focus = tabs.window()->focusWidget();
            tabs.setCurrentIndex(page);
            if (!focus || !tabs.isAncestorOf(focus))
                tabs.tabBar()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void addPageKey(QWidget& window, QTabWidget& tabs, const QKeySequence& key, int step)
{
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, &tabs, [&tabs, step] { turnPage(tabs, step); });
}

} // namespace

void installPageKeys(QWidget& window, QTabWidget& tabs)
{
    addPageKey(window, tabs, QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    addPageKey(window, tabs, QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    // Shift+Tab arrives as Backtab on X11 and as Tab with Shift elsewhere.
    addPageKey(window, tabs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addPageKey(window, tabs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    addPageKey(window, tabs, QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

} // namespace quarn::ui
