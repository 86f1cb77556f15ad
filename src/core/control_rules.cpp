/*
 * Answers a game-list selection with two independent catalogue lookups.
 */
#include "core/control_rules.h"

#include "core/game_catalogue.h"

namespace quarn {

GameChoice gameChoice(int position, const QString& caption)
{
    // Positional initialisers: keep GameChoice's field order.
    return { GameCatalogue::LevelCaptions(position), GameCatalogue::IsLaunchable(caption) };
}

} // namespace quarn
