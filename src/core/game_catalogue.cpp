/*
 * Turns a selected list position into captions for the window or fragments for the engine's
 * command line, all from constant tables. Nothing here changes at run time, so the functions can
 * be called in any order. A game, level or skill position outside its range gives nullopt, which
 * BuildCommandLine takes as leaving that part out; without an IWAD argument it leaves out the
 * whole game section. LevelCaptions and WarpArgument take their range from the same levelCount, so
 * every level listed for a game can also be warped to.
 */
#include "core/game_catalogue.h"

#include "core/table_text.h"
#include <string_view>

namespace quarn::GameCatalogue {
namespace {

using namespace std::string_view_literals;

enum class LevelList { Episodes, FirstEpisode, Maps };

struct Game {
    std::string_view caption;
    std::string_view presenceFile;
    // The blank at the end is needed: "-file " follows with none of its own, and the two would
    // join into "doom.wad-file".
    std::string_view iwadArgument;
    LevelList levels;
};

// Game positions 1 to 6, in list order.
constexpr std::array<Game, kGameCount> kGames { {
    { "Ultimate DOOM", "Doom.wad", "doom.wad ", LevelList::Episodes },
    { "DOOM II", "Doom2.wad", "doom2.wad ", LevelList::Maps },
    { "DOOM II - French Version", "Doom2f.wad", "doom2f.wad ", LevelList::Maps },
    { "Doom Shareware", "Doom1.wad", "doom1.wad ", LevelList::FirstEpisode },
    { "Final DOOM - Plutonia", "Plutonia.wad", "plutonia.wad ", LevelList::Maps },
    { "Final DOOM - TNT", "Tnt.wad", "tnt.wad ", LevelList::Maps },
} };

// The four episodes of nine maps; the shareware game has the first nine. Position p warps
// to episode p / 9 + 1, map p % 9 + 1.
constexpr std::array kEpisodeLevels {
    "E1M1: Hanger"sv,
    "E1M2: Nuclear Plant"sv,
    "E1M3: Toxin Refinery"sv,
    "E1M4: Command Control"sv,
    "E1M5: Phobos Lab"sv,
    "E1M6: Central Processing"sv,
    "E1M7: Computer Station"sv,
    "E1M8: Phobos Anomaly"sv,
    "E1M9: Military Base"sv,
    "E2M1: Deimos Anomaly"sv,
    "E2M2: Containment Area"sv,
    "E2M3: Refinery"sv,
    "E2M4: Deimos Lab"sv,
    "E2M5: Command Center"sv,
    "E2M6: Halls of the Damned"sv,
    "E2M7: Spawning Vats"sv,
    "E2M8: Tower of Babel"sv,
    "E2M9: Fortress of Mystery"sv,
    "E3M1: Hell Keep"sv,
    "E3M2: Slough of Despair"sv,
    "E3M3: Pandemonium"sv,
    "E3M4: House of Pain"sv,
    "E3M5: Unholy Cathedral"sv,
    "E3M6: Mt. Erebus"sv,
    "E3M7: Limbo"sv,
    "E3M8: Dis"sv,
    "E3M9: Warrens"sv,
    "E4M1: Hell Beneath"sv,
    "E4M2: Perfect Hatred"sv,
    "E4M3: Sever The Wicked"sv,
    "E4M4: Unruly Evil"sv,
    "E4M5: They Will Repent"sv,
    "E4M6: Against Thee Wickedly"sv,
    "E4M7: And Hell Followed"sv,
    "E4M8: Unto The Cruel"sv,
    "E4M9: Fear"sv,
};
constexpr int kMapsPerEpisode = 9;
constexpr int kMapCount = 32; // MAP01 to MAP32

struct Skill {
    std::string_view caption;
    std::string_view argument;
};

constexpr std::array<Skill, 5> kSkills { {
    { "I'm too young to die", " 1 " },
    { "Hey, not too rough", " 2 " },
    { "Hurt me plenty", " 3 " },
    { "Ultra-Violence", " 4 " },
    { "Nightmare", " 5 " },
} };

// Position 0 has no row in kGames, so position 1 reads index 0 and position 6 index 5; 0, 7 and
// negatives give null.
const Game* gameAt(int position)
{
    if (position < 1 || position > kGameCount)
        return nullptr;
    return &kGames[std::size_t(position - 1)];
}

int levelCount(LevelList list)
{
    switch (list) {
    case LevelList::Episodes:
        return int(kEpisodeLevels.size());
    case LevelList::FirstEpisode:
        return kMapsPerEpisode;
    case LevelList::Maps:
        return kMapCount;
    }
    // Reached only by a value outside the enum; a count of 0 then puts every level out of range.
    return 0;
}

QString twoDigits(int number) { return QString::number(number).rightJustified(2, u'0'); }

} // namespace

QString placeholder() { return QStringLiteral("-----------------------"); }
QString noneCaption() { return QStringLiteral("(NONE)"); }

// Keeps the order of kGames, so file i belongs to entry i of Presence and to game position i + 1.
QStringList PresenceFiles()
{
    QStringList files;
    for (const Game& game : kGames)
        files << tableText(game.presenceFile);
    return files;
}

// A missing game keeps its row under the placeholder, so the positions of the games after it do
// not shift.
QStringList GameListCaptions(const Presence& present)
{
    QStringList captions { noneCaption() };
    for (std::size_t i = 0; i < kGames.size(); ++i)
        captions << (present[i] ? tableText(kGames[i].caption) : placeholder());
    return captions;
}

bool IsLaunchable(const QString& caption) { return caption != placeholder() && caption != noneCaption(); }

std::optional<QStringList> LevelCaptions(int game)
{
    const Game* entry = gameAt(game);
    if (!entry)
        return std::nullopt;
    QStringList captions;
    const int count = levelCount(entry->levels);
    for (int p = 0; p < count; ++p)
        captions << (entry->levels == LevelList::Maps ? QStringLiteral("MAP") + twoDigits(p + 1)
                                                      : tableText(kEpisodeLevels[std::size_t(p)]));
    return captions;
}

std::optional<QString> IwadArgument(int game)
{
    const Game* entry = gameAt(game);
    if (!entry)
        return std::nullopt;
    return tableText(entry->iwadArgument);
}

std::optional<QString> WarpArgument(int game, int level)
{
    const Game* entry = gameAt(game);
    // The limit is the game's own list: level 9 is E2M1 in Ultimate DOOM but gives nullopt for the
    // shareware game.
    if (!entry || level < 0 || level >= levelCount(entry->levels))
        return std::nullopt;
    if (entry->levels == LevelList::Maps)
        return u' ' + twoDigits(level + 1) + u' ';
    // Level 13 gives 13 / 9 + 1 = 2 and 13 % 9 + 1 = 5, so " 2 5 " for E2M5; the blank between
    // makes them two arguments.
    return QStringLiteral(" %1 %2 ").arg(level / kMapsPerEpisode + 1).arg(level % kMapsPerEpisode + 1);
}

QStringList SkillCaptions()
{
    QStringList captions;
    for (const Skill& skill : kSkills)
        captions << tableText(skill.caption);
    return captions;
}

std::optional<QString> SkillArgument(int skill)
{
    // Skills have no "(NONE)" row, so position 0 is already a skill and gives " 1 ".
    if (skill < 0 || skill >= int(kSkills.size()))
        return std::nullopt;
    return tableText(kSkills[std::size_t(skill)].argument);
}

} // namespace quarn::GameCatalogue
