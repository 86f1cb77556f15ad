/*
 * Checks what resetting the options does to the window, and what the two ways of ending the
 * program write to the store. The Reset fixture runs the start-up over an empty store and fake
 * files; most of its tests then change some controls, call reset() and compare the call log, the
 * controls' state or their values() with what is expected. One of them goes on to save, showing
 * that reset values reach the ini file. The ProgramEnd tests need no window: they set numbers and
 * texts directly in an OptionValues.
 */
#include "settings/reset.h"

#include "core/game_catalogue.h"
#include "settings/program_end.h"
#include "settings/save_settings.h"
#include "settings/startup.h"
#include "support/fake_files.h"
#include "support/fake_option_controls.h"
#include "support/qt_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using test::FakeOptionControls;

// GoogleTest builds a new fixture for each test, so no selection, log line or store file passes
// from one test to the next.
class Reset : public ::testing::Test {
protected:
    // The window as a first start leaves it, with a few files to select from.
    Reset()
    {
        controls.pwadList.files = { u"a.wad"_s, u"b.wad"_s };
        controls.patchList.files = { u"x.deh"_s, u"y.deh"_s };
        controls.demoList.files = { u"d1.lmp"_s, u"d2.lmp"_s };
        controls.slotFiles = { { u""_s, { 1, 3 } } };
        // The fake files must be set before runStartup, which is handed m_files.
        m_files.setFiles(QString(), GameCatalogue::PresenceFiles());
        // The temporary folder is new and holds no ini file, so each read falls back to its
        // default, as on a first start.
        const SettingsStore empty(m_dir.path() + QStringLiteral("/Velmarun.ini"));
        runStartup(controls, StoredSettings::read(empty), m_files);
        // Drops the calls made by the start-up.
        controls.log.clear();
    }

    // Clears the log first, so that it holds just the calls made by resetToDefaults, whatever the
    // test did to the controls before.
    void reset()
    {
        controls.log.clear();
        resetToDefaults(controls);
    }

    // Every switch and choice that Reset puts back, with the texts, at their reset values.
    void expectResetValues() const
    {
        // A greyed switch has the number 2, so comparing with 0 also catches one left greyed.
        for (Option option : { Option::Pwad, Option::NoMonsters, Option::FastMonsters, Option::Respawn,
                 Option::Avg, Option::Turbo, Option::Timer, Option::NoMmx, Option::Heapsize, Option::NoMus,
                 Option::NoSfx, Option::NoTrans, Option::Deh, Option::Savegame })
            EXPECT_EQ(controls.number(option), 0) << keyOf(option).toStdString();
        const std::pair<Option, QString> texts[]
            = { { Option::Txt6, u"100"_s }, { Option::Txt5, u"20"_s }, { Option::Txt3, u"8"_s },
                  { Option::Txt1, u"640"_s }, { Option::Txt2, u"480"_s }, { Option::Txt4, u"8"_s } };
        for (const auto& [option, text] : texts)
            EXPECT_EQ(controls.text(option), text) << keyOf(option).toStdString();
        // Op1 and Op9 must end at 1 and the others in the list at 0. A choice made earlier, such
        // as Op5, has to be cleared as well as Op1 set.
        for (Option option : { Option::Op1, Option::Op2, Option::Op3, Option::Op4, Option::Op5, Option::Op11,
                 Option::Op12, Option::Op6, Option::Op7, Option::Op8, Option::Op9, Option::Op10 })
            EXPECT_EQ(controls.number(option), option == Option::Op1 || option == Option::Op9 ? 1 : 0)
                << keyOf(option).toStdString();
        // "(NONE)" is the game entry at position 0. With it selected, launching must be disabled.
        EXPECT_EQ(controls.gameList.selectedText(), u"(NONE)"_s);
        EXPECT_FALSE(controls.launchEnabled);
        EXPECT_EQ(controls.skillList.selected, 0);
        // The expected call log has no entry for enabling or disabling controls, so their state is
        // checked here.
        for (const char* control : { "File1", "File2", "Combo4" })
            EXPECT_FALSE(controls.controlEnabled(control)) << control;
    }

    QTemporaryDir m_dir;
    test::FakeFiles m_files;
    FakeOptionControls controls;
};

// Reset touches these and nothing else, in this order.
TEST_F(Reset, SetsExactlyTheResetColumnInOrder)
{
    reset();
    // The whole log is compared, so an extra call, a missing one or two swapped ones fail the
    // test, even if the controls would end up the same.
    const std::vector<std::string> expected {
        "selectByTextAt(Game, 0)",
        "selectByTextAt(LEVEL, 0)",
        "selectByTextAt(SKILL, 0)",
        "setSwitch(PWAD, 0)",
        "setSwitch(NOMONSTERS, 0)",
        "setSwitch(FASTMONSTERS, 0)",
        "setSwitch(RESPAWN, 0)",
        "setSwitch(AVG, 0)",
        "setSwitch(TURBO, 0)",
        "setText(TXT6, \"100\")",
        "setSwitch(TIMER, 0)",
        "setText(TXT5, \"20\")",
        "setSwitch(NOMMX, 0)",
        "setSwitch(HEAPSIZE, 0)",
        "setText(TXT3, \"8\")",
        "setSwitch(NOMUS, 0)",
        "setSwitch(NOSFX, 0)",
        "setSwitch(NOTRANS, 0)",
        "setSwitch(DEH, 0)",
        "setSwitch(SAVEGAME, 0)",
        "setChoice(OP1, 1)",
        "setChoice(OP2, 0)",
        "setChoice(OP3, 0)",
        "setChoice(OP4, 0)",
        "setChoice(OP5, 0)",
        "setText(TXT1, \"640\")",
        "setText(TXT2, \"480\")",
        "setChoice(OP6, 0)",
        "setText(TXT4, \"8\")",
        "setChoice(OP7, 0)",
        "setChoice(OP8, 0)",
        "setChoice(OP9, 1)",
        "setChoice(OP10, 0)",
        "setChoice(OP11, 0)",
        "setChoice(OP12, 0)",
    };
    EXPECT_EQ(controls.log, expected);
}

TEST_F(Reset, RightAfterAFirstStart)
{
    reset();
    expectResetValues();
    // No game was chosen, so there are no levels. Reset still asks for level position 0, and in an
    // empty list that leaves the selection at -1.
    EXPECT_TRUE(controls.levelList.entries.isEmpty());
    EXPECT_EQ(controls.levelList.selected, -1);
}

TEST_F(Reset, AfterChoosingAGameKeepsItsLevelList)
{
    // Positions count from 0, so level 6 is MAP07. Reset goes back to position 0, MAP01, but the
    // list stays that of game 2 although the game is then "(NONE)".
    controls.selectByTextAt(Option::Game, 2);
    controls.selectByTextAt(Option::Level, 6);
    controls.selectByTextAt(Option::Skill, 4);
    // These two checks make sure the state really differs from the reset one; otherwise the later
    // expectations could hold without Reset doing anything.
    ASSERT_TRUE(controls.launchEnabled);
    ASSERT_EQ(controls.levelList.selectedText(), u"MAP07"_s);
    // Moves each switch away from 0. Heapsize gets 2, so the greyed state has to be cleared too.
    for (const OptionEntry& entry : kOptions)
        if (entry.kind == OptionKind::Switch)
            controls.click(entry.id, entry.id == Option::Heapsize ? 2 : 1);
    controls.choose(Option::Op5);
    controls.choose(Option::Op6);
    for (Option option :
        { Option::Txt1, Option::Txt2, Option::Txt4, Option::Txt6, Option::Txt5, Option::Txt3 })
        controls.type(option, u"abc"_s);

    reset();
    expectResetValues();
    EXPECT_EQ(controls.levelList.entries, GameCatalogue::LevelCaptions(2));
    EXPECT_EQ(controls.levelList.selectedText(), u"MAP01"_s);
}

TEST_F(Reset, LeavesTheDemoOptionsBehaviourSwitchesSelectionsAndFoldersAlone)
{
    // Gives the new folders their files before setFolder names them. Position 1 of the PWAD list
    // is b.wad before the change and q.wad after it.
    controls.listings = { { u"/wads"_s, { u"p.wad"_s, u"q.wad"_s } },
        { u"/demos"_s, { u"e.lmp"_s, u"f.lmp"_s, u"g.lmp"_s } } };
    controls.setFolder(Option::PwadPath, u"/wads"_s);
    controls.setFolder(Option::DemoPath, u"/demos"_s);
    controls.setFolder(Option::SavePath, u"/saves"_s);
    // The first three switches are put back by Reset, the last four must survive it.
    for (Option option : { Option::Pwad, Option::Deh, Option::Savegame, Option::EnabDemo, Option::MaxDemoSize,
             Option::CloseLauncherOnLaunch, Option::SaveSettingsOnExit })
        controls.click(option, 1);
    controls.choose(Option::Op14);
    controls.type(Option::MaxDemoParm, u"256"_s);
    controls.type(Option::Text8, u"mydemo"_s);
    controls.selectFilePosition(Option::PwadUse, 1);
    controls.selectFilePosition(Option::DehUse, 0);
    controls.selectFilePosition(Option::List3, 2);
    controls.selectByTextAt(Option::SavegameSel, 3);
    // Taken after the last change and before the reset, so the loop below compares with what was
    // really set and not with the first-start values.
    const OptionValues before = controls.values();

    reset();
    const OptionValues after = controls.values();
    for (Option option : { Option::EnabDemo, Option::MaxDemoSize, Option::MaxDemoParm,
             Option::CloseLauncherOnLaunch, Option::SaveSettingsOnExit, Option::Op13, Option::Op14,
             Option::Op15, Option::Op16, Option::Text8, Option::List3, Option::SavegameSel, Option::PwadUse,
             Option::DehUse, Option::PwadPath, Option::DehPath, Option::SavePath, Option::DemoPath }) {
        // Number and text are both compared, since a list selection has a position and a file
        // name.
        EXPECT_EQ(after.number(option), before.number(option)) << controlOf(option).toStdString();
        EXPECT_EQ(after.text(option), before.text(option)) << controlOf(option).toStdString();
    }
    EXPECT_EQ(after.text(Option::PwadUse), u"q.wad"_s) << "a disabled list keeps its selection";
    EXPECT_TRUE(controls.controlEnabled("File3")) << "the demo controls stay enabled";
    expectResetValues();
}

struct ExitCase {
    int saveOnExit;
    bool saves;
};

TEST(ProgramEnd, ExitSavesOnlyWhenAskedExactly)
{
    // Just 1 counts as on: the greyed state, 2, must not save.
    const ExitCase cases[] = { { 0, false }, { 1, true }, { 2, false } };
    for (const ExitCase& c : cases) {
        OptionValues values = OptionValues::initial();
        values[Option::SaveSettingsOnExit].number = c.saveOnExit;
        EXPECT_EQ(savesOnExit(values), c.saves) << c.saveOnExit;
    }
}

TEST_F(Reset, ThenExitWithSavingStoresTheResetValues)
{
    controls.selectByTextAt(Option::Game, 2);
    controls.click(Option::NoMonsters, 1);
    controls.choose(Option::Op12);
    controls.type(Option::Txt1, u"1024"_s);
    // Reset leaves this switch alone, so it is still 1 when savesOnExit looks at it below.
    controls.click(Option::SaveSettingsOnExit, 1);
    reset();

    const OptionValues values = controls.values();
    ASSERT_TRUE(savesOnExit(values));
    SettingsStore store(m_dir.path() + QStringLiteral("/Velmarun.ini"));
    ASSERT_TRUE(SaveAllSettings(values, store));
    // GAME goes from 2 to 0, NOMONSTERS from 1 to 0 and TXT1 from 1024 to 640, while
    // SaveSettingsOnExit keeps its 1. LEVEL is 0 and not -1 because the level list of game 2 is
    // still filled.
    const std::pair<QString, QString> stored[]
        = { { u"GAME"_s, u"0"_s }, { u"LEVEL"_s, u"0"_s }, { u"NOMONSTERS"_s, u"0"_s }, { u"OP1"_s, u"1"_s },
              { u"OP12"_s, u"0"_s }, { u"TXT1"_s, u"640"_s }, { u"SaveSettingsOnExit"_s, u"1"_s } };
    for (const auto& [key, text] : stored)
        EXPECT_EQ(store.read(key, u"absent"_s), text) << key.toStdString();
}

struct TerminationCase {
    int pwad;
    const char* stored;
};

TEST(ProgramEnd, TerminationWritesPwadAlone)
{
    // A greyed PWAD, 2, is stored as "0", the same as off.
    const TerminationCase cases[] = { { 0, "0" }, { 1, "1" }, { 2, "0" } };
    for (const TerminationCase& c : cases) {
        // A folder for each case, so that a key written in one cannot be found in the next.
        QTemporaryDir dir;
        SettingsStore store(dir.path() + QStringLiteral("/Velmarun.ini"));
        // NOMONSTERS is stored as 0 while the run below has it at 1, so a write of that key would
        // show.
        ASSERT_TRUE(store.write({ { u"NOMONSTERS"_s, u"0"_s }, { u"PWAD"_s, u"1"_s } }));

        // Everything else the run changed, "Save Settings on exit" included, is lost.
        OptionValues values = OptionValues::initial();
        values[Option::Pwad].number = c.pwad;
        values[Option::NoMonsters].number = 1;
        values[Option::SaveSettingsOnExit].number = 1;
        values[Option::Txt6].text = QStringLiteral("150");
        ASSERT_TRUE(writeTerminationKey(values, store));

        SCOPED_TRACE(c.pwad);
        EXPECT_EQ(store.read(u"PWAD"_s, u"absent"_s), QString::fromUtf8(c.stored));
        EXPECT_EQ(store.read(u"NOMONSTERS"_s, u"absent"_s), u"0"_s);
        // The other keys were not in the store beforehand, so each must still be absent; TXT6 with
        // its "150" is among them. Entries with an empty key have nothing to look up.
        for (const OptionEntry& entry : kOptions) {
            if (!entry.key.empty() && entry.id != Option::Pwad && entry.id != Option::NoMonsters) {
                EXPECT_EQ(store.read(keyOf(entry.id), u"absent"_s), u"absent"_s) << entry.key;
            }
        }
    }
}

} // namespace
} // namespace quarn::settings
