#pragma once

// The control-state rules as data: which controls each of the four check boxes governs,
// and what a choice in the game list does to the level list and to "Launch Game". The
// window applies them to its widgets (ui/main_window/control_rules.h); nothing here knows
// a widget, so a stand-in for the window can walk the same rules.

#include "core/launch_options.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

namespace quarn {

// The controls one check box governs, by object name, each list in the order the rule
// changes them. The enabled ones take the box's 0 or 1; the coloured ones also follow it
// in back colour. Unused places stay empty.
struct DependentRule {
    Option box;
    std::array<std::string_view, 7> enabled;
    std::array<std::string_view, 2> coloured;
};

inline constexpr std::array<DependentRule, 4> kDependentRules { {
    { Option::Pwad, { "File1"sv }, { "File1"sv } },
    { Option::Deh, { "File2"sv }, { "File2"sv } },
    { Option::Savegame, { "Combo4"sv }, { "Combo4"sv } },
    { Option::EnabDemo,
        { "Option13"sv, "Option14"sv, "Option15"sv, "Option16"sv, "Text8"sv, "File3"sv, "Command8"sv },
        { "Text8"sv, "File3"sv } },
} };

// What selecting position in the game list, showing caption there, does: a game's position
// (1 to 6) refills the level list with its levels, of which the first is then selected;
// "(NONE)" leaves the level list as it is. "Launch Game" goes by the caption, so a missing
// game's placeholder fills its levels but cannot be launched.
struct GameChoice {
    std::optional<QStringList> levels; // nullopt: the level list stays as it is
    bool launchable;
};
GameChoice gameChoice(int position, const QString& caption);

} // namespace quarn
