#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

namespace quarn::ui::test {

// Runs one step inside every modal showing, from that showing's own event loop, in the
// order the steps were given. A step must end its showing (OK, Cancel, Retry) or have the
// window shown anew (a Retry that fails); one that does neither, and a showing with no
// step left, is a fault that is recorded and closed with
// the window's Cancel button (Command2 in both dialogs), so a broken test fails instead
// of waiting for ever.
class ModalScript final : public QObject {
public:
    using Step = std::function<void(QWidget* shown)>;

    ModalScript() { qApp->installEventFilter(this); }
    ~ModalScript() override
    {
        qApp->removeEventFilter(this);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " step(s) never ran";
    }

    ModalScript& then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    // The object names of the windows shown modally, in order.
    const QStringList& showings() const { return m_showings; }

    static void click(QWidget* window, const char* button)
    {
        auto* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                m_showings << widget->objectName();
                ++m_shows;
                QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(widget)] { run(shown); });
            }
        }
        return false;
    }

private:
    void run(const QPointer<QWidget>& shown)
    {
        if (!shown || !shown->isVisible())
            return;
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected showing of " << shown->objectName().toStdString();
            click(shown, "Command2");
            return;
        }
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        const int before = m_shows;
        step(shown);
        if (shown && shown->isVisible() && m_shows == before) {
            ADD_FAILURE() << "a step left " << shown->objectName().toStdString() << " open";
            click(shown, "Command2");
        }
    }

    std::deque<Step> m_steps;
    QStringList m_showings;
    int m_shows = 0;
};

} // namespace quarn::ui::test
