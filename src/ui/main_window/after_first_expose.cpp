/*
 * An event filter waits for an expose event that finds the window exposed, then removes itself,
 * queues the work on the context and deletes itself.
 */
#include "ui/main_window/after_first_expose.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace quarn::ui {
namespace {

class FirstExposeWatch final : public QObject {
public:
    FirstExposeWatch(QWindow& window, QObject& context, std::function<void()> work)
        : QObject(&context)
        , m_window(&window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt also sends an expose event when a window stops being exposed, so the event's type
        // alone is not enough.
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // Queued, so that the expose's own first paint comes before the work.
            QMetaObject::invokeMethod(
                parent(), [work = std::move(m_work)] { work(); }, Qt::QueuedConnection);
            // Deferred, since this object's own eventFilter is still running.
            deleteLater();
        }
        // The window still needs the event to paint itself.
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_work;
};

} // namespace

void afterFirstExpose(QWindow& window, QObject& context, std::function<void()> work)
{
    new FirstExposeWatch(window, context, std::move(work));
}

} // namespace quarn::ui
