// The main window on a screen with less room than its fitted size: its contents scroll,
// every control is reached by the keyboard and by the pointer, and the tab order stays.
// Where it fits, nothing changes.

#include "ui/layout/screen_fit.h"

#include "window_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace quarn::ui {
namespace {

using test::WindowTest;

// The controls the Tab key visits, in its order.
std::vector<QWidget*> tabChain(QWidget& window)
{
    std::vector<QWidget*> chain;
    for (QWidget* next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain())
        if (window.isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(&window))
            chain.push_back(next);
    return chain;
}

// Whether the whole of widget shows inside window's client area; for a tab bar wider than
// the window, its current tab.
bool wholeInside(const QWidget& widget, const QWidget& window)
{
    QRect rect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
        rect = bar->tabRect(bar->currentIndex()).translated(rect.topLeft());
    return window.rect().contains(rect);
}

class ScreenFitTest : public WindowTest { };

TEST_F(ScreenFitTest, WhereTheWindowFitsNothingChanges)
{
    const QSize whole = window->size();
    QWidget& exit = get("Command4");
    const QRect place = exit.geometry();

    EXPECT_FALSE(fitIntoRoom(*window, whole));
    EXPECT_EQ(window->size(), whole);
    EXPECT_EQ(exit.parentWidget(), window.get());
    EXPECT_EQ(exit.geometry(), place);
    EXPECT_EQ(window->findChild<QScrollArea*>(), nullptr);
}

TEST_F(ScreenFitTest, WhereItDoesNotTheContentsScrollToEveryControl)
{
    const QSize whole = window->size();
    const std::vector<QWidget*> before = tabChain(*window);
    ASSERT_GT(before.size(), 20u);
    const QSize room(whole.width() * 3 / 5, whole.height() * 3 / 5);

    ASSERT_TRUE(fitIntoRoom(*window, room));
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    EXPECT_EQ(tabChain(*window), before);
    EXPECT_FALSE(get("Label19").isVisibleTo(window.get()));

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // It opens at the top left, where the first controls are.
    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    // The keyboard: Tab visits every control of the first page and the four buttons, and
    // each shows whole when it has the focus.
    before.front()->setFocus();
    int visited = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus->isVisible()) {
            ++visited;
            EXPECT_TRUE(wholeInside(*focus, *window)) << focus->metaObject()->className() << " at Tab " << i;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(visited, 20);

    // The pointer: clicks on the bars' tracks bring "Exit", at the bottom right, into
    // sight, and a click on it there reaches it.
    for (QScrollBar* bar : { area->horizontalScrollBar(), area->verticalScrollBar() }) {
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(bar->minimum());
        const QPoint end = bar->orientation() == Qt::Horizontal
            ? QPoint(bar->width() - bar->height() - 2, bar->height() / 2)
            : QPoint(bar->width() / 2, bar->height() - bar->width() - 2);
        for (int click = 0; click < 50 && bar->value() < bar->maximum(); ++click)
            QTest::mouseClick(bar, Qt::LeftButton, {}, end);
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    auto& exit = get<QAbstractButton>("Command4");
    ASSERT_TRUE(wholeInside(exit, *window));
    bool pressed = false;
    QObject::connect(&exit, &QAbstractButton::pressed, [&pressed] { pressed = true; });
    const QPoint centre = exit.mapTo(window.get(), exit.rect().center());
    QWidget* under = window->childAt(centre);
    ASSERT_EQ(under, &exit);
    QTest::mousePress(under, Qt::LeftButton, {}, exit.rect().center());
    EXPECT_TRUE(pressed);
    // Let go away from the button, which then does not end the program.
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(-5, -5));
}

} // namespace
} // namespace quarn::ui
