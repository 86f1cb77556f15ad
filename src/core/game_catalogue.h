#pragma once

// The fixed knowledge of the six games: their list captions, presence files, IWAD
// arguments, level lists and the five skills. Everything is addressed by 0-based list
// position, the way the window reports a selection and the store keeps it. Argument
// texts carry their own separating blanks, because the command line is a plain
// concatenation of fragments.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quarn::GameCatalogue {

inline constexpr int kGameCount = 6; // game positions 1 to 6; position 0 is "(NONE)"

// Stands in the game list for a game whose IWAD is missing, and in the slot list for an empty slot.
QString placeholder();
QString noneCaption();

using Presence = std::array<bool, kGameCount>;

QStringList PresenceFiles();
QStringList GameListCaptions(const Presence& present);
bool IsLaunchable(const QString& caption);
std::optional<QStringList> LevelCaptions(int game);
std::optional<QString> IwadArgument(int game);
std::optional<QString> WarpArgument(int game, int level);
QStringList SkillCaptions();
std::optional<QString> SkillArgument(int skill);

} // namespace quarn::GameCatalogue
