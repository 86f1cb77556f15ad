// The frame hint that Qt does not give is X11's alone; elsewhere the call leaves the window
// as Qt made it.

#include "platform/window/window_frame.h"

#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace quarn::platform {
namespace {

TEST(WindowFrame, WithoutX11NothingIsAskedOfTheWindowManager)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "runs on X11; the end-to-end tests check the hints there";
    QWindow window;
    window.setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.create();
    EXPECT_FALSE(forbidFrameResizing(window));
    EXPECT_EQ(window.flags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// On Windows a dialog is owned by the window it belongs to, which keeps it above that window
// and off the task bar, or with none by a hidden window of the program's; elsewhere the
// dialog stays without an owner.
TEST(WindowFrame, ADialogIsKeptOffTheTaskBarByItsOwner)
{
    QWindow main;
    main.create();
    QWindow dialog;
    dialog.setFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
#ifdef Q_OS_WIN
    ASSERT_TRUE(keepOffTaskBar(dialog, nullptr));
    const QWindow* hidden = dialog.transientParent();
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden, &main);
    EXPECT_FALSE(hidden->isVisible());
    ASSERT_TRUE(keepOffTaskBar(dialog, &main));
    EXPECT_EQ(dialog.transientParent(), &main);
#else
    EXPECT_FALSE(keepOffTaskBar(dialog, &main));
    EXPECT_FALSE(keepOffTaskBar(dialog, nullptr));
    EXPECT_EQ(dialog.transientParent(), nullptr);
#endif
}

} // namespace
} // namespace quarn::platform
