/*
 * Ties Form1's check boxes and game list to the functions that enable, colour or refill the
 * controls depending on them. The names in the rule tables are resolved to widgets once, and the
 * signal handlers keep those widgets. Connecting runs no rule by itself, so a value set before
 * installControlRules has no effect on the dependent controls until the next change.
 */
#include "ui/main_window/control_rules.h"

#include "core/control_rules.h"
#include "ui/main_window/form1_controls.h"
#include "ui/main_window/switch_value.h"
#include "ui/main_window/system_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <array>
#include <string_view>

namespace quarn::ui {
namespace {

using namespace std::string_view_literals;

template <typename T> T& child(const Form1Controls& controls, std::string_view objectName)
{
    T* widget = qobject_cast<T*>(&controls.named(objectName));
    if (!widget)
        qFatal("Form1's %.*s is of another kind", int(objectName.size()), objectName.data());
    return *widget;
}

template <std::size_t N>
QList<QWidget*> children(const Form1Controls& controls, const std::array<std::string_view, N>& names)
{
    QList<QWidget*> widgets;
    // Empty names are skipped because named() ends the program on a name it cannot find.
    for (std::string_view objectName : names)
        if (!objectName.empty())
            widgets << &controls.named(objectName);
    return widgets;
}

} // namespace

void applyDependentRule(int value, const DependentControls& controls)
{
    if (value != 0 && value != 1)
        return;
    const bool on = value == 1;
    for (QWidget* widget : controls.enabled)
        widget->setEnabled(on);
    const SystemColour colour = on ? SystemColour::CaptionText : SystemColour::ButtonFace;
    for (QWidget* widget : controls.coloured)
        setSystemColour(*widget, colour);
}

void applyGameRule(const QComboBox& games, QComboBox& levels, QWidget& launch)
{
    // Clearing the list or its selection also emits currentIndexChanged, so -1 does arrive here.
    const int position = games.currentIndex();
    if (position < 0)
        return; // no selection is not a choice of game
    const GameChoice choice = gameChoice(position, games.itemText(position));
    // A choice without levels leaves the level list and its selection as they were.
    if (choice.levels) {
        levels.clear();
        levels.addItems(*choice.levels);
        levels.setCurrentIndex(0);
    }
    launch.setEnabled(choice.launchable);
}

void installControlRules(const Form1Controls& form)
{
    for (const DependentRule& rule : kDependentRules) {
        QCheckBox& box = form.switchBox(rule.box);
        DependentControls controls { children(form, rule.enabled), children(form, rule.coloured) };
        // Only the three loading boxes start in the menu colour; "Enable Demo Options" has
        // no colour of its own.
        if (rule.box != Option::EnabDemo)
            setSystemColour(box, SystemColour::Menu);
        // Menu is only the starting colour: ticking the box paints these CaptionText, and clearing
        // it again gives ButtonFace, not Menu.
        for (QWidget* widget : controls.coloured)
            setSystemColour(*widget, SystemColour::Menu);
        // The handler holds its own copy of controls, as the local one ends with this pass of the
        // loop.
        QObject::connect(&box, &QCheckBox::stateChanged, &box,
            [controls](int state) { applyDependentRule(switchValue(Qt::CheckState(state)), controls); });
    }

    auto& games = child<QComboBox>(form, "Combo1"sv);
    auto& levels = child<QComboBox>(form, "Combo2"sv);
    auto& launch = child<QWidget>(form, "Command1"sv);
    // The references lead to the widgets themselves, so they outlast this function; levels and
    // launch must live as long as games can emit.
    QObject::connect(&games, &QComboBox::currentIndexChanged, &games,
        [&games, &levels, &launch] { applyGameRule(games, levels, launch); });
}

} // namespace quarn::ui
