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

// On Windows a dialog is owned by a hidden window of the program's, which keeps it off the
// task bar; elsewhere the dialog stays without one.
TEST(WindowFrame, ADialogIsKeptOffTheTaskBarByAHiddenOwner)
{
    QWindow dialog;
    dialog.setFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
#ifdef Q_OS_WIN
    ASSERT_TRUE(keepOffTaskBar(dialog));
    const QWindow* owner = dialog.transientParent();
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->isVisible());
#else
    EXPECT_FALSE(keepOffTaskBar(dialog));
    EXPECT_EQ(dialog.transientParent(), nullptr);
#endif
}

} // namespace
} // namespace quarn::platform
