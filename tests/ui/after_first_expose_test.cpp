#include "ui/main_window/after_first_expose.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QShowEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace quarn::ui {
namespace {

// Being shown is not being seen: a window is shown before the platform has put it on the
// screen, and the deferred work must wait for the expose that means the user sees it.
TEST(AfterFirstExpose, WaitsForTheExposeNotForTheShow)
{
    QWindow window;
    QObject context;
    int runs = 0;
    afterFirstExpose(window, context, [&] { ++runs; });

    QShowEvent shown;
    QCoreApplication::sendEvent(&window, &shown);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "the work ran when the window was shown, before anyone could see it";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace quarn::ui
