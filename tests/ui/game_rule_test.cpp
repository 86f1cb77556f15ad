// Choosing a game: the level list and "Launch Game" follow the game list, whether the
// program selects (by text at a position) or the user does.

#include "window_fixture.h"

#include "core/game_catalogue.h"

#include <QComboBox>

#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

// One flag per game, for list positions 1 to 6. Position 0 is "(NONE)", which has no flag, so a
// filled list has seven lines.
constexpr GameCatalogue::Presence kAllPresent { true, true, true, true, true, true };
// The empty braces value-initialise every flag to false, so all six games are shown as
// placeholders.
constexpr GameCatalogue::Presence kNonePresent {};
// Only DOOM II: placeholders at positions 1 and 3 to 6.
constexpr GameCatalogue::Presence kOnlyDoom2 { false, true, false, false, false, false };

// Steps run in the order given, and each one works on what the steps before it left selected, so
// their order is part of a case.
struct Step {
    Option list; // Game or Level, selected by text at position
    int position;
};

// A row starts from a new window with a filled game list and nothing selected. If no step takes
// effect, game stays -1, levelCount 0 and "Launch Game" enabled.
struct GameRuleRow {
    const char* name;
    GameCatalogue::Presence present;
    std::vector<Step> steps;
    int game; // selected game position afterwards
    int levelCount;
    const char* level; // the selected level's text
    bool launchable;
};

// Selection goes by the text found at a position. With only DOOM II present, position 3 holds the
// same placeholder text as position 1, so the first match wins: game 1 and its 36 levels. "(NONE)"
// leaves the level list alone, which is why MAP07, at position 6, survives it.
const GameRuleRow kGameRules[] {
    { "DOOM II fills MAP01 to MAP32", kAllPresent, { { Option::Game, 2 } }, 2, 32, "MAP01", true },
    { "(NONE) after DOOM II keeps its levels and the level chosen", kAllPresent,
        { { Option::Game, 2 }, { Option::Level, 6 }, { Option::Game, 0 } }, 0, 32, "MAP07", false },
    { "the placeholder at position 1 fills the episodes but cannot launch", kNonePresent,
        { { Option::Game, 1 } }, 1, 36, "E1M1: Hanger", false },
    { "Doom Shareware after Ultimate DOOM has the first episode", kAllPresent,
        { { Option::Game, 1 }, { Option::Level, 20 }, { Option::Game, 4 } }, 4, 9, "E1M1: Hanger", true },
    { "the second placeholder selects the first one, and its game's levels", kOnlyDoom2,
        { { Option::Game, 3 } }, 1, 36, "E1M1: Hanger", false },
    { "Final DOOM - TNT fills 32 maps", kAllPresent, { { Option::Game, 6 } }, 6, 32, "MAP01", true },
    { "a position the list does not have changes nothing", kAllPresent,
        { { Option::Game, 7 }, { Option::Game, -1 } }, -1, 0, "", true },
    { "a level position outside the list keeps the level", kAllPresent,
        { { Option::Game, 2 }, { Option::Level, 5 }, { Option::Level, 32 } }, 2, 32, "MAP06", true },
};

using GameRule = WindowTest;

TEST_F(GameRule, TheLevelListAndLaunchGameFollowTheGame)
{
    for (const GameRuleRow& row : kGameRules) {
        SCOPED_TRACE(row.name);
        // A new window per row keeps the selections and levels of one case out of the next.
        reopenWindow();
        window->fillGameList(GameCatalogue::GameListCaptions(row.present));
        for (const Step& step : row.steps)
            window->selectByTextAt(step.list, step.position);

        const OptionValues values = window->values();
        EXPECT_EQ(values.number(Option::Game), row.game);
        EXPECT_EQ(get<QComboBox>(u"Combo2"_s).count(), row.levelCount);
        EXPECT_EQ(values.text(Option::Level), QString::fromUtf8(row.level));
        EXPECT_EQ(get(u"Command1"_s).isEnabled(), row.launchable);
    }
}

TEST_F(GameRule, FillingTheGameListSelectsNothingAndRunsNoRule)
{
    window->fillGameList(GameCatalogue::GameListCaptions(kAllPresent));
    EXPECT_EQ(get<QComboBox>(u"Combo1"_s).count(), 7);
    // "Launch Game" is enabled although no game is selected, because the rule that disables it
    // runs on a selection and filling the list makes none.
    EXPECT_EQ(window->values().number(Option::Game), -1);
    EXPECT_EQ(get<QComboBox>(u"Combo2"_s).count(), 0);
    EXPECT_TRUE(get(u"Command1"_s).isEnabled());
}

TEST_F(GameRule, TheUsersChoiceRunsTheSameRule)
{
    window->fillGameList(GameCatalogue::GameListCaptions(kOnlyDoom2));
    window->selectByTextAt(Option::Game, 2);
    auto& games = get<QComboBox>(u"Combo1"_s);
    window->show();
    games.setFocus();

    // The arrow key selects by position and reaches 3, where selectByTextAt would end at 1, the
    // first line with the same text. The level list still shows MAP01.
    QTest::keyClick(&games, Qt::Key_Down); // the French version, missing
    EXPECT_EQ(games.currentIndex(), 3);
    EXPECT_EQ(window->values().text(Option::Level), u"MAP01"_s);
    EXPECT_FALSE(get(u"Command1"_s).isEnabled());

    QTest::keyClick(&games, Qt::Key_Up); // back to DOOM II
    EXPECT_TRUE(get(u"Command1"_s).isEnabled());

    QTest::keyClick(&games, Qt::Key_Home); // (NONE)
    EXPECT_EQ(games.currentIndex(), 0);
    // The 32 levels of DOOM II stay in place under "(NONE)"; only the launch button changes.
    EXPECT_EQ(get<QComboBox>(u"Combo2"_s).count(), 32);
    EXPECT_FALSE(get(u"Command1"_s).isEnabled());
}

} // namespace
} // namespace quarn::ui::test
