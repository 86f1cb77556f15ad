/*
 * Pins down the fixed lists behind the game, level and skill choices and the command line pieces
 * made from them. Games are numbered from 1, with 0 for "(NONE)", while levels and skills count
 * from 0. A position outside its list gives no value instead of a piece. The warp and skill pieces
 * carry a blank on both sides and the IWAD piece one at the end, and those blanks are compared
 * too.
 */
#include "core/game_catalogue.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace quarn::GameCatalogue {
namespace {

TEST(GameCatalogue, PresenceFilesInGameOrder)
{
    // Position p belongs to game p + 1, the order in which the presence flags are given as well.
    EXPECT_EQ(PresenceFiles(),
        QStringList({ u"Doom.wad"_s, u"Doom2.wad"_s, u"Doom2f.wad"_s, u"Doom1.wad"_s, u"Plutonia.wad"_s,
            u"Tnt.wad"_s }));
}

TEST(GameCatalogue, MissingGamesShowThePlaceholderAndAreNotLaunchable)
{
    const QString dash(23, u'-');
    EXPECT_EQ(placeholder(), dash);

    // Empty braces set no presence flag, so no game counts as found.
    const QStringList none = GameListCaptions({});
    // Stops here on a wrong size, as the indexing below could run past the end.
    ASSERT_EQ(none.size(), 7);
    EXPECT_EQ(none[0], u"(NONE)"_s);
    for (int p = 1; p < 7; ++p)
        EXPECT_EQ(none[p], dash) << p;
    // This takes in "(NONE)" as well as the six rows of dashes.
    for (const QString& caption : none)
        EXPECT_FALSE(IsLaunchable(caption));

    // The sixth flag is entry 6 and not 5, because "(NONE)" holds entry 0.
    const QStringList tntOnly = GameListCaptions({ false, false, false, false, false, true });
    EXPECT_EQ(tntOnly[6], u"Final DOOM - TNT"_s);
    EXPECT_TRUE(IsLaunchable(tntOnly[6]));
    EXPECT_EQ(tntOnly[5], dash);

    EXPECT_EQ(GameListCaptions({ true, true, true, true, true, true }),
        QStringList({ u"(NONE)"_s, u"Ultimate DOOM"_s, u"DOOM II"_s, u"DOOM II - French Version"_s,
            u"Doom Shareware"_s, u"Final DOOM - Plutonia"_s, u"Final DOOM - TNT"_s }));
}

TEST(GameCatalogue, IwadArguments)
{
    const QStringList expected { u"doom.wad "_s, u"doom2.wad "_s, u"doom2f.wad "_s, u"doom1.wad "_s,
        u"plutonia.wad "_s, u"tnt.wad "_s };
    for (int game = 1; game <= 6; ++game)
        EXPECT_EQ(IwadArgument(game), expected[game - 1]);
    // Zero is the "(NONE)" entry and 7 the first number past the six games; both give an empty
    // optional, as -1 does.
    EXPECT_FALSE(IwadArgument(0));
    EXPECT_FALSE(IwadArgument(-1));
    EXPECT_FALSE(IwadArgument(7));
}

// The episode list as the design gives it: caption and warp argument of every position.
struct Level {
    const char* caption;
    const char* warp;
};

// Row p holds episode p / 9 + 1 and map p % 9 + 1, so row 9 is E2M1 and row 35 is E4M9. The row
// number is the level position, so the order must not change.
constexpr Level kEpisodes[] {
    { "E1M1: Hanger", " 1 1 " },
    { "E1M2: Nuclear Plant", " 1 2 " },
    { "E1M3: Toxin Refinery", " 1 3 " },
    { "E1M4: Command Control", " 1 4 " },
    { "E1M5: Phobos Lab", " 1 5 " },
    { "E1M6: Central Processing", " 1 6 " },
    { "E1M7: Computer Station", " 1 7 " },
    { "E1M8: Phobos Anomaly", " 1 8 " },
    { "E1M9: Military Base", " 1 9 " },
    { "E2M1: Deimos Anomaly", " 2 1 " },
    { "E2M2: Containment Area", " 2 2 " },
    { "E2M3: Refinery", " 2 3 " },
    { "E2M4: Deimos Lab", " 2 4 " },
    { "E2M5: Command Center", " 2 5 " },
    { "E2M6: Halls of the Damned", " 2 6 " },
    { "E2M7: Spawning Vats", " 2 7 " },
    { "E2M8: Tower of Babel", " 2 8 " },
    { "E2M9: Fortress of Mystery", " 2 9 " },
    { "E3M1: Hell Keep", " 3 1 " },
    { "E3M2: Slough of Despair", " 3 2 " },
    { "E3M3: Pandemonium", " 3 3 " },
    { "E3M4: House of Pain", " 3 4 " },
    { "E3M5: Unholy Cathedral", " 3 5 " },
    { "E3M6: Mt. Erebus", " 3 6 " },
    { "E3M7: Limbo", " 3 7 " },
    { "E3M8: Dis", " 3 8 " },
    { "E3M9: Warrens", " 3 9 " },
    { "E4M1: Hell Beneath", " 4 1 " },
    { "E4M2: Perfect Hatred", " 4 2 " },
    { "E4M3: Sever The Wicked", " 4 3 " },
    { "E4M4: Unruly Evil", " 4 4 " },
    { "E4M5: They Will Repent", " 4 5 " },
    { "E4M6: Against Thee Wickedly", " 4 6 " },
    { "E4M7: And Hell Followed", " 4 7 " },
    { "E4M8: Unto The Cruel", " 4 8 " },
    { "E4M9: Fear", " 4 9 " },
};

TEST(GameCatalogue, EpisodeListsOfUltimateDoomAndTheShareware)
{
    // Ultimate DOOM has all four episodes, the shareware game the first nine levels.
    for (const auto& [game, count] : { std::pair { 1, 36 }, std::pair { 4, 9 } }) {
        SCOPED_TRACE(game);
        const auto captions = LevelCaptions(game);
        // Checked before the captions are dereferenced, which an empty optional does not allow.
        ASSERT_TRUE(captions);
        ASSERT_EQ(captions->size(), count);
        for (int p = 0; p < count; ++p) {
            EXPECT_EQ(captions->at(p), QString::fromUtf8(kEpisodes[p].caption)) << p;
            EXPECT_EQ(WarpArgument(game, p), QString::fromUtf8(kEpisodes[p].warp)) << p;
        }
        // The last position is count - 1. The shareware game shows the limit best: position 9
        // exists in the table, as E2M1, yet gives no warp.
        EXPECT_FALSE(WarpArgument(game, count));
    }
}

// Position p of the MAP list shows "MAP" and p + 1 in two digits, and warps with those
// digits between blanks.
TEST(GameCatalogue, MapListsOfTheFourOtherGames)
{
    for (int game : { 2, 3, 5, 6 }) {
        SCOPED_TRACE(game);
        const auto maps = LevelCaptions(game);
        ASSERT_TRUE(maps);
        ASSERT_EQ(maps->size(), 32);
        for (int p = 0; p < 32; ++p) {
            // Width 2, base 10, filled with zeros: p = 6 gives 07 and p = 31 gives 32.
            const QString digits = QStringLiteral("%1").arg(p + 1, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(maps->at(p), u"MAP"_s + digits);
            EXPECT_EQ(WarpArgument(game, p), u" "_s + digits + u" "_s);
        }
        EXPECT_EQ(maps->first(), u"MAP01"_s);
        EXPECT_EQ(maps->last(), u"MAP32"_s);
        EXPECT_EQ(WarpArgument(game, 31), u" 32 "_s);
        EXPECT_FALSE(WarpArgument(game, 32));
    }
    EXPECT_FALSE(LevelCaptions(0));
    EXPECT_FALSE(LevelCaptions(-1));
    EXPECT_FALSE(LevelCaptions(7));
}

struct WarpCase {
    int game;
    int level;
    std::optional<QString> expected;
};

TEST(GameCatalogue, WarpArguments)
{
    // Mostly the edges of the lists: for game 1, level 35 still gives " 4 9 " and 36 gives
    // nothing. Games 0 and -1 give nothing even for level 0.
    const WarpCase cases[] = {
        { 1, 0, u" 1 1 "_s },
        { 1, 9, u" 2 1 "_s },
        { 1, 35, u" 4 9 "_s },
        { 1, 36, std::nullopt },
        { 4, 8, u" 1 9 "_s },
        { 4, 9, std::nullopt },
        { 2, 6, u" 07 "_s },
        { 2, 15, u" 16 "_s },
        { 6, 31, u" 32 "_s },
        { 6, 32, std::nullopt },
        { 3, -1, std::nullopt },
        { 0, 0, std::nullopt },
        { -1, 0, std::nullopt },
    };
    for (const WarpCase& c : cases)
        EXPECT_EQ(WarpArgument(c.game, c.level), c.expected) << c.game << "/" << c.level;
}

TEST(GameCatalogue, Skills)
{
    EXPECT_EQ(SkillCaptions(),
        QStringList({ u"I'm too young to die"_s, u"Hey, not too rough"_s, u"Hurt me plenty"_s,
            u"Ultra-Violence"_s, u"Nightmare"_s }));
    // Skills count from 0 but their arguments from 1, so position 3, Ultra-Violence, gives 4.
    const QString arguments[] { u" 1 "_s, u" 2 "_s, u" 3 "_s, u" 4 "_s, u" 5 "_s };
    for (int skill = 0; skill < 5; ++skill)
        EXPECT_EQ(SkillArgument(skill), arguments[skill]) << skill;
    EXPECT_FALSE(SkillArgument(-1));
    EXPECT_FALSE(SkillArgument(5));
}

} // namespace
} // namespace quarn::GameCatalogue
