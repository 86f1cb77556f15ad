#include "core/game_catalogue.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <utility>

namespace quarn::GameCatalogue {
namespace {

TEST(GameCatalogue, PresenceFilesInGameOrder)
{
    EXPECT_EQ(PresenceFiles(),
        QStringList({ "Doom.wad", "Doom2.wad", "Doom2f.wad", "Doom1.wad", "Plutonia.wad", "Tnt.wad" }));
}

TEST(GameCatalogue, MissingGamesShowThePlaceholderAndAreNotLaunchable)
{
    const QString dash(23, u'-');
    EXPECT_EQ(placeholder(), dash);

    const QStringList none = GameListCaptions({});
    ASSERT_EQ(none.size(), 7);
    EXPECT_EQ(none[0], "(NONE)");
    for (int p = 1; p < 7; ++p)
        EXPECT_EQ(none[p], dash) << p;
    for (const QString& caption : none)
        EXPECT_FALSE(IsLaunchable(caption));

    const QStringList tntOnly = GameListCaptions({ false, false, false, false, false, true });
    EXPECT_EQ(tntOnly[6], "Final DOOM - TNT");
    EXPECT_TRUE(IsLaunchable(tntOnly[6]));
    EXPECT_EQ(tntOnly[5], dash);

    EXPECT_EQ(GameListCaptions({ true, true, true, true, true, true }),
        QStringList({ "(NONE)", "Ultimate DOOM", "DOOM II", "DOOM II - French Version", "Doom Shareware",
            "Final DOOM - Plutonia", "Final DOOM - TNT" }));
}

TEST(GameCatalogue, IwadArguments)
{
    const QStringList expected { "doom.wad ", "doom2.wad ", "doom2f.wad ", "doom1.wad ", "plutonia.wad ",
        "tnt.wad " };
    for (int game = 1; game <= 6; ++game)
        EXPECT_EQ(IwadArgument(game), expected[game - 1]);
    EXPECT_FALSE(IwadArgument(0));
    EXPECT_FALSE(IwadArgument(-1));
    EXPECT_FALSE(IwadArgument(7));
}

// The episode list as the design gives it: caption and warp argument of every position.
struct Level {
    const char* caption;
    const char* warp;
};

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
        ASSERT_TRUE(captions);
        ASSERT_EQ(captions->size(), count);
        for (int p = 0; p < count; ++p) {
            EXPECT_EQ(captions->at(p), kEpisodes[p].caption) << p;
            EXPECT_EQ(WarpArgument(game, p), kEpisodes[p].warp) << p;
        }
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
            const QString digits = QStringLiteral("%1").arg(p + 1, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(maps->at(p), "MAP" + digits);
            EXPECT_EQ(WarpArgument(game, p), " " + digits + " ");
        }
        EXPECT_EQ(maps->first(), "MAP01");
        EXPECT_EQ(maps->last(), "MAP32");
        EXPECT_EQ(WarpArgument(game, 31), " 32 ");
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
    const WarpCase cases[] = {
        { 1, 0, " 1 1 " },
        { 1, 9, " 2 1 " },
        { 1, 35, " 4 9 " },
        { 1, 36, std::nullopt },
        { 4, 8, " 1 9 " },
        { 4, 9, std::nullopt },
        { 2, 6, " 07 " },
        { 2, 15, " 16 " },
        { 6, 31, " 32 " },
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
        QStringList({ "I'm too young to die", "Hey, not too rough", "Hurt me plenty", "Ultra-Violence",
            "Nightmare" }));
    const char* const arguments[] { " 1 ", " 2 ", " 3 ", " 4 ", " 5 " };
    for (int skill = 0; skill < 5; ++skill)
        EXPECT_EQ(SkillArgument(skill), arguments[skill]) << skill;
    EXPECT_FALSE(SkillArgument(-1));
    EXPECT_FALSE(SkillArgument(5));
}

} // namespace
} // namespace quarn::GameCatalogue
