#pragma once

class QDialog;
class QWidget;

namespace quarn::ui {

// What the folder pickers and Device Not Ready do before each showing: kept off the task
// bar, owned by owner where the system needs an owner for that, in the middle of the screen
// as their design puts them (a dialog is otherwise centred over its owner), with the
// program's icon.
void prepareShowing(QDialog& dialog, QWidget* owner);

} // namespace quarn::ui
