#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace quarn::platform {

// Runs make on the application's thread: at once when called there, otherwise queued to
// its event loop. A watched program may be started from any thread; its watch lives
// where the event loop that reports its end runs.
template <class Make> void onApplicationThread(Make make)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() == QThread::currentThread())
        make();
    else
        QMetaObject::invokeMethod(application, std::move(make), Qt::QueuedConnection);
}

} // namespace quarn::platform
