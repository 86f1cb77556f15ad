// Device Not Ready shown again after a failed Retry: the application must count it as its
// active window and Retry as the focused control, as at its first showing, since that is
// what assistive technology reports and what the focus frame follows.

#include "ui/folder_pickers/device_not_ready.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace quarn::ui {
namespace {

class DeviceNotReadyFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.setDrive(QStringLiteral("/media/usb"));
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    QPushButton& button(const char* name) const
    {
        auto* found = m_dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    bool retryHeardFocused() const
    {
        QAccessibleInterface* retry = QAccessible::queryAccessibleInterface(&button("Command1"));
        return retry && retry->state().focused;
    }

    DeviceNotReady m_dialog;
};

TEST_F(DeviceNotReadyFocus, RetryHasTheFocusAtTheFirstShowing)
{
    EXPECT_EQ(QApplication::activeWindow(), &m_dialog);
    EXPECT_TRUE(button("Command1").hasFocus());
    EXPECT_TRUE(retryHeardFocused());
}

TEST_F(DeviceNotReadyFocus, ShownAgainRightAfterItsHidingItIsActiveWithRetryFocused)
{
    // The hiding and the new showing in one handler, as a failed Retry does them: the system
    // gets no chance to move its focus away between the two.
    m_dialog.hide();
    m_dialog.show();
    EXPECT_EQ(QGuiApplication::focusWindow(), m_dialog.windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), &m_dialog);
    EXPECT_TRUE(button("Command1").hasFocus());
    EXPECT_TRUE(retryHeardFocused());
}

TEST_F(DeviceNotReadyFocus, ShownAgainAfterTheFocusMovedAwayItTakesItBack)
{
    QWidget other;
    m_dialog.hide();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    m_dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    EXPECT_TRUE(button("Command1").hasFocus());
}

} // namespace
} // namespace quarn::ui
