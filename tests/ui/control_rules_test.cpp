// The four check boxes that govern other controls, set by the program and clicked by the
// user, and the option groups in which a member may be left unselected.

#include "window_fixture.h"

#include "ui/main_window/system_colours.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

// One governing check box: the id by which the window sets and reads it, the name by which a test
// finds and clicks it, and the controls that follow it. In every row `coloured` is a part of
// `enabled`, because some controls, such as the option buttons, are enabled and disabled without a
// colour being checked.
struct DependentRow {
    Option box;
    const char* boxName;
    QStringList enabled;
    QStringList coloured;
};

// The order matters: tests below take the first row as Pwad and the fourth as EnabDemo by index.
// No control stands in two rows, so a loop can work through the rows in one window without one box
// disturbing what the next row expects.
const DependentRow kDependents[] {
    { Option::Pwad, "Check1", { u"File1"_s }, { u"File1"_s } },
    { Option::Deh, "Check13", { u"File2"_s }, { u"File2"_s } },
    { Option::Savegame, "Check14", { u"Combo4"_s }, { u"Combo4"_s } },
    { Option::EnabDemo, "Check15",
        { u"Option13"_s, u"Option14"_s, u"Option15"_s, u"Option16"_s, u"Text8"_s, u"File3"_s, u"Command8"_s },
        { u"Text8"_s, u"File3"_s } },
};

class ControlRules : public WindowTest {
protected:
    // Background colours are compared with the system colour itself, not with a fixed value, so
    // the check holds under whatever palette the tests run in.
    void expectGoverned(const DependentRow& row, bool enabled, SystemColour colour)
    {
        for (const QString& name : row.enabled)
            EXPECT_EQ(get(name).isEnabled(), enabled) << name.toStdString();
        for (const QString& name : row.coloured)
            EXPECT_EQ(backColour(get(name)), systemColour(colour)) << name.toStdString();
    }

    // Reads the number from the window's collected values, not from the widget, so a click is
    // shown to reach the stored option too.
    int switchOf(Option box) const { return window->values().number(box); }
};

TEST_F(ControlRules, SetByTheProgramEachBoxGovernsItsControls)
{
    for (const DependentRow& row : kDependents) {
        SCOPED_TRACE(row.boxName);
        // Until its box is first set, a control is disabled but still has the menu colour. The
        // button face comes only with a later unticking.
        expectGoverned(row, false, SystemColour::Menu);

        window->setSwitch(row.box, 2); // greyed: nothing changes, not even the colour
        expectGoverned(row, false, SystemColour::Menu);
        EXPECT_EQ(get<QCheckBox>(row.boxName).checkState(), Qt::PartiallyChecked);

        window->setSwitch(row.box, 1);
        expectGoverned(row, true, SystemColour::CaptionText);
        // Greying keeps whatever state came before: here the controls stay enabled, where above
        // they stayed disabled.
        window->setSwitch(row.box, 2);
        expectGoverned(row, true, SystemColour::CaptionText);
        window->setSwitch(row.box, 0);
        expectGoverned(row, false, SystemColour::ButtonFace);
        window->setSwitch(row.box, 1); // the menu colour never comes back
        expectGoverned(row, true, SystemColour::CaptionText);
    }
}

TEST_F(ControlRules, ClickedByTheUserEachBoxGovernsItsControls)
{
    for (const DependentRow& row : kDependents) {
        SCOPED_TRACE(row.boxName);
        click(row.boxName);
        EXPECT_EQ(switchOf(row.box), 1);
        expectGoverned(row, true, SystemColour::CaptionText);
        click(row.boxName);
        EXPECT_EQ(switchOf(row.box), 0);
        expectGoverned(row, false, SystemColour::ButtonFace);
    }
}

// The greyed state comes only from the program; a click leaves it for a plain 0/1 box.
TEST_F(ControlRules, ClickingAGreyedBoxTicksItAndThenCyclesOffAndOn)
{
    const DependentRow& pwad = kDependents[0];
    window->setSwitch(Option::Pwad, 2);
    click(pwad.boxName);
    EXPECT_EQ(switchOf(Option::Pwad), 1);
    expectGoverned(pwad, true, SystemColour::CaptionText);
    click(pwad.boxName);
    EXPECT_EQ(switchOf(Option::Pwad), 0);
    click(pwad.boxName);
    EXPECT_EQ(switchOf(Option::Pwad), 1);
}

TEST_F(ControlRules, FolderButtonsAndMaximumDemoSizeStayEnabled)
{
    const QStringList alwaysEnabled { u"Command5"_s, u"Command6"_s, u"Command7"_s, u"Check16"_s, u"Text7"_s };
    // Ticked comes first, so that the pass at 0 really unticks all four boxes.
    for (int value : { 1, 0 }) {
        for (const DependentRow& row : kDependents)
            window->setSwitch(row.box, value);
        for (const QString& name : alwaysEnabled)
            EXPECT_TRUE(get(name).isEnabled()) << name.toStdString() << " at " << value;
    }
}

TEST_F(ControlRules, DemoModesKeepTheirSelectionAndChangeNothingElse)
{
    click(u"Check15"_s);
    // This mode is selected from the start, and enabling the frame leaves it so.
    EXPECT_TRUE(get<QRadioButton>(u"Option13"_s).isChecked());

    click(u"Option15"_s);
    EXPECT_TRUE(get<QRadioButton>(u"Option15"_s).isChecked());
    EXPECT_FALSE(get<QRadioButton>(u"Option13"_s).isChecked());
    // No mode disables another's controls: Text8 and File3 both stay enabled with Option15
    // selected.
    for (const QString& name : kDependents[3].enabled)
        EXPECT_TRUE(get(name).isEnabled()) << name.toStdString();

    // Disabled, a selected mode stays selected.
    click(u"Check15"_s);
    EXPECT_TRUE(get<QRadioButton>(u"Option15"_s).isChecked());
    EXPECT_FALSE(get(u"Option15"_s).isEnabled());
}

TEST_F(ControlRules, SelectingAChoiceDeselectsTheOthersOfItsFrameOnly)
{
    window->setChoice(Option::Op1, true);
    window->setChoice(Option::Op9, true);
    // Op4 shares a frame with Op1 and takes the selection from it. Op9 and Op13 stand in two other
    // frames and keep theirs.
    window->setChoice(Option::Op4, true);
    const OptionValues values = window->values();
    EXPECT_EQ(values.number(Option::Op1), 0);
    EXPECT_EQ(values.number(Option::Op4), 1);
    EXPECT_EQ(values.number(Option::Op9), 1);
    EXPECT_EQ(values.number(Option::Op13), 1);
}

TEST_F(ControlRules, AGroupMayBeLeftWithNoneSelected)
{
    // Op13 starts selected, so it has to be cleared by name. In the size frame, selecting Op5
    // first clears its neighbours, and clearing Op5 then leaves none. Qt ignores setChecked(false)
    // on the checked button of an exclusive group, so such a group would not get here by itself.
    window->setChoice(Option::Op13, false);
    window->setChoice(Option::Op5, true);
    window->setChoice(Option::Op5, false);
    const OptionValues values = window->values();
    for (Option member : { Option::Op1, Option::Op2, Option::Op3, Option::Op4, Option::Op5, Option::Op11,
             Option::Op12, Option::Op13, Option::Op14, Option::Op15, Option::Op16 })
        EXPECT_EQ(values.number(member), 0) << keyOf(member).toStdString();
}

TEST_F(ControlRules, ClickingAnOptionButtonSelectsItAndNeverDeselectsIt)
{
    click(u"Option2"_s);
    // The second click is the point: a check box would go back to unticked here.
    click(u"Option2"_s);
    EXPECT_TRUE(get<QRadioButton>(u"Option2"_s).isChecked());
    click(u"Option11"_s);
    EXPECT_TRUE(get<QRadioButton>(u"Option11"_s).isChecked());
    EXPECT_FALSE(get<QRadioButton>(u"Option2"_s).isChecked());
}

} // namespace
} // namespace quarn::ui::test
