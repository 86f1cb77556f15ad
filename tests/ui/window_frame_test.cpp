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

} // namespace
} // namespace quarn::platform
