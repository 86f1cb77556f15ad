#pragma once

// The rules that keep the main window consistent with the user's choices. Four tie a
// check box to the controls it governs (enabled state and back colour follow the box);
// the game rule ties the game list to the level list and to "Launch Game". Each runs on
// every change of its control's value, the program's own changes included, so the
// startup and Reset get the same window a user's clicks would give.

#include <QList>

class QComboBox;
class QWidget;

namespace quarn::ui {

class Form1Controls;

// The controls one check box governs, each list in the order the rule changes them.
struct DependentControls {
    QList<QWidget*> enabled;
    QList<QWidget*> coloured;
};

// value 0 disables and paints the button face, 1 enables and paints the caption text
// colour; anything else, the greyed 2 included, changes nothing.
void applyDependentRule(int value, const DependentControls& controls);

// The game list's selection as gameChoice (core/control_rules.h) has it: the level list
// refilled for a game, "Launch Game" enabled only for a real one. No selection changes
// nothing.
void applyGameRule(const QComboBox& games, QComboBox& levels, QWidget& launch);

// Gives Form1's colour-following controls and their boxes the menu colour they start
// with, and connects the rules of kDependentRules and the game rule.
void installControlRules(const Form1Controls& form);

} // namespace quarn::ui
