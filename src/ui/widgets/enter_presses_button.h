#pragma once

#include <QObject>

class QWidget;

namespace quarn::ui {

// Enter and keypad Enter press the focused push button, as Space does, the way the focused
// button takes Enter on Windows. No button becomes the window's default: Enter elsewhere in
// the window does nothing, and a dialog's Escape is left to the dialog.
class EnterPressesButton final : public QObject {
    Q_OBJECT
public:
    // Watches every push button of window, and makes none of them a default button.
    static void install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace quarn::ui
