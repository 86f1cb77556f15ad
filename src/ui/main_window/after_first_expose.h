#pragma once

#include <QObject>

#include <functional>

class QWindow;

namespace quarn::ui {

// Runs work once, from the event loop, after window has first been exposed, that is once
// the user can see it: work that the first sight of the window does not need waits until
// then instead of delaying it. context owns the wait; work does not run after it has gone.
void afterFirstExpose(QWindow& window, QObject& context, std::function<void()> work);

} // namespace quarn::ui
