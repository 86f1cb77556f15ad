/*
 * Puts one event filter, owned by the window, on the push buttons that exist below it when install
 * is called; a button added later is not covered.
 */
#include "ui/widgets/enter_presses_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace quarn::ui {

void EnterPressesButton::install(QWidget& window)
{
    auto* filter = new EnterPressesButton(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(filter);
    }
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled())
        return false;
    // Held down, Enter presses once, as Space does.
    if (!key->isAutoRepeat())
        button->click();
    // Repeats are consumed too, so a held key reaches neither the button's own handling nor its
    // parents.
    return true;
}

} // namespace quarn::ui
