// Writing the controls as the startup and Reset do, and reading them back as the save
// and the launch do.

#include "window_fixture.h"

#include "core/game_catalogue.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

using OptionControls = WindowTest;

TEST_F(OptionControls, ASwitchTakesZeroOneOrGreyedAndNothingElse)
{
    // The rows run in order on the one control, so a refused value has to leave the one before it.
    // 3 and -1 both follow 2 and still read 2, and the closing 0 shows that the switch can still
    // be moved after a refusal.
    const std::pair<int, int> rows[] { { 1, 1 }, { 2, 2 }, { 3, 2 }, { -1, 2 }, { 0, 0 } };
    for (const auto& [set, held] : rows) {
        SCOPED_TRACE(set);
        window->setSwitch(Option::NoMonsters, set);
        EXPECT_EQ(window->values().number(Option::NoMonsters), held);
    }
    // The rows end at 0, so the greyed state is set again before the box itself is looked at.
    window->setSwitch(Option::NoMonsters, 2);
    EXPECT_EQ(get<QCheckBox>(u"Check2"_s).checkState(), Qt::PartiallyChecked);
}

TEST_F(OptionControls, TextsAreKeptAsWritten)
{
    window->setText(Option::Txt6, u"abc"_s);
    window->setText(Option::Txt1, u""_s);
    window->setText(Option::Text8, u"mydemo"_s);
    // Read only after all three writes, so a text that landed in another option's control would
    // show.
    const OptionValues values = window->values();
    EXPECT_EQ(values.text(Option::Txt6), u"abc"_s);
    EXPECT_EQ(values.text(Option::Txt1), u""_s);
    EXPECT_EQ(values.text(Option::Text8), u"mydemo"_s);
}

TEST_F(OptionControls, TheSkillListFillsUnselectedAndSelectsByTextInsideItOnly)
{
    window->fillSkillList(GameCatalogue::SkillCaptions());
    EXPECT_EQ(get<QComboBox>(u"Combo3"_s).count(), 5);
    // Has to be read before the rows below, which leave an entry selected.
    EXPECT_EQ(window->values().number(Option::Skill), -1);

    // With five entries, 5 and -1 lie just outside the range 0 to 4. They follow 4, so clearing
    // the selection or falling back to the first entry would be noticed.
    const std::pair<int, int> rows[] { { 0, 0 }, { 4, 4 }, { 5, 4 }, { -1, 4 }, { 3, 3 } };
    for (const auto& [position, selected] : rows) {
        SCOPED_TRACE(position);
        window->selectByTextAt(Option::Skill, position);
        EXPECT_EQ(window->values().number(Option::Skill), selected);
    }
    EXPECT_EQ(window->values().text(Option::Skill), u"Ultra-Violence"_s);
}

TEST_F(OptionControls, ReportsWhetherAnOptionsControlIsEnabled)
{
    EXPECT_FALSE(window->isEnabled(Option::PwadUse));
    window->setSwitch(Option::Pwad, 1);
    EXPECT_TRUE(window->isEnabled(Option::PwadUse));
    EXPECT_TRUE(window->isEnabled(Option::MaxDemoParm));
    // Still disabled with Pwad on, so the answer is shown to differ by option.
    EXPECT_FALSE(window->isEnabled(Option::Op14));
}

} // namespace
} // namespace quarn::ui::test
