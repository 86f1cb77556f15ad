#include "core/game_catalogue.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Placeholder(), dash);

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
    const QStringList expected { "doom.wad ", "doom2.wad ", "doom2f.wad ", "doom1.wad ", "plutonia.wad ", "tnt.wad " };
    for (int game = 1; game <= 6; ++game)
        EXPECT_EQ(IwadArgument(game), expected[game - 1]);
    EXPECT_FALSE(IwadArgument(0));
    EXPECT_FALSE(IwadArgument(-1));
    EXPECT_FALSE(IwadArgument(7));
}

TEST(GameCatalogue, LevelLists)
{
    const auto episodes = LevelCaptions(1);
    ASSERT_TRUE(episodes);
    ASSERT_EQ(episodes->size(), 36);
    EXPECT_EQ(episodes->first(), "E1M1: Hanger");
    EXPECT_EQ(episodes->at(9), "E2M1: Deimos Anomaly");
    EXPECT_EQ(episodes->last(), "E4M9: Fear");

    EXPECT_EQ(LevelCaptions(4), episodes->mid(0, 9));

    for (int game : { 2, 3, 5, 6 }) {
        const auto maps = LevelCaptions(game);
        ASSERT_TRUE(maps);
        ASSERT_EQ(maps->size(), 32);
        EXPECT_EQ(maps->first(), "MAP01");
        EXPECT_EQ(maps->at(6), "MAP07");
        EXPECT_EQ(maps->last(), "MAP32");
    }
    EXPECT_FALSE(LevelCaptions(0));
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
        { 1, 0, " 1 1 " }, { 1, 9, " 2 1 " }, { 1, 35, " 4 9 " }, { 1, 36, std::nullopt },
        { 4, 8, " 1 9 " }, { 4, 9, std::nullopt }, { 2, 6, " 07 " }, { 2, 15, " 16 " },
        { 6, 31, " 32 " }, { 6, 32, std::nullopt }, { 3, -1, std::nullopt }, { 0, 0, std::nullopt },
        { -1, 0, std::nullopt },
    };
    for (const WarpCase& c : cases)
        EXPECT_EQ(WarpArgument(c.game, c.level), c.expected) << c.game << "/" << c.level;
}

TEST(GameCatalogue, Skills)
{
    EXPECT_EQ(SkillCaptions(),
        QStringList({ "I'm too young to die", "Hey, not too rough", "Hurt me plenty", "Ultra-Violence", "Nightmare" }));
    EXPECT_EQ(SkillArgument(0), " 1 ");
    EXPECT_EQ(SkillArgument(4), " 5 ");
    EXPECT_FALSE(SkillArgument(-1));
    EXPECT_FALSE(SkillArgument(5));
}

} // namespace
} // namespace quarn::GameCatalogue
