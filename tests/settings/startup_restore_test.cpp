// A saved store comes back whole; a broken store or a failing step never stops the startup.

#include "startup_fixture.h"

#include "huge_list_stores.h"
#include "settings/save_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using test::FakeOptionControls;
using namespace testing;

// A previous run's save comes back whole.
TEST_F(Startup, RestoresEverySavedOption)
{
    FakeOptionControls before;
    arrangeDisk(before);
    // The temporary folder holds no ini file yet, so this start gives the load defaults, and the
    // choices below are made on top of them.
    run(before);
    // The folders come before the positions further down: position 2 exists in /wads, which lists
    // three files, but not in the current folder's list of one.
    before.setFolder(Option::PwadPath, u"/wads"_s);
    before.setFolder(Option::DehPath, u"/patches"_s);
    before.setFolder(Option::DemoPath, u"/demos"_s);
    before.setFolder(Option::SavePath, u"/saves"_s);
    before.FillSavegameSlots(u"/saves"_s);
    for (Option option : { Option::Pwad, Option::NoMonsters, Option::Turbo, Option::Deh, Option::Savegame,
             Option::EnabDemo, Option::MaxDemoSize, Option::CloseLauncherOnLaunch })
        before.click(option, 1);
    for (Option option : { Option::Op5, Option::Op7, Option::Op15 })
        before.choose(option);
    before.type(Option::Txt6, u"150"_s);
    before.type(Option::Txt1, u"1280"_s);
    before.type(Option::Txt2, u"-960"_s);
    before.type(Option::MaxDemoParm, u"512"_s);
    // The game comes before the level, because the level list is empty while no game is chosen.
    // Position 2 is DOOM II, and level position 6, counted from 0, is MAP07.
    before.selectByTextAt(Option::Game, 2);
    before.selectByTextAt(Option::Level, 6);
    before.selectByTextAt(Option::Skill, 3);
    before.selectByTextAt(Option::SavegameSel, 5);
    before.selectFilePosition(Option::PwadUse, 2);
    before.selectFilePosition(Option::DehUse, 1);
    before.selectFilePosition(Option::List3, 1);
    // This snapshot is both what is saved and what the second window is compared with. The second
    // window is built from scratch, so its values can come only from the store or the defaults.
    const OptionValues saved = before.values();
    {
        SettingsStore settings(iniFile());
        ASSERT_TRUE(SaveAllSettings(saved, settings));
    }

    FakeOptionControls after;
    arrangeDisk(after);
    run(after);
    const OptionValues restored = after.values();
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind == OptionKind::FreeText)
            continue;
        // Number and text are both compared, so a list that keeps its position but shows another
        // entry there still fails.
        EXPECT_EQ(restored.number(entry.id), saved.number(entry.id)) << entry.key;
        EXPECT_EQ(restored.text(entry.id), saved.text(entry.id)) << entry.key;
    }
    // Fixed names back up the comparison above, which would also hold if both windows had lost the
    // same choice.
    EXPECT_EQ(restored.text(Option::Level), u"MAP07"_s);
    EXPECT_EQ(restored.text(Option::PwadUse), u"c.wad"_s);
}

// A folder of 33,000 WADs once saved PWADUSE=32768, which the next start read as 0 and
// launched the first file instead.
TEST_F(Startup, FilePositionsBeyondSixteenBitsNameTheSameFileAfterARestart)
{
    QStringList many;
    // Padding to five digits makes name order and position order agree: position 32768 is
    // "m32768", and the last one, 32999, is "m32999".
    for (int i = 0; i < 33000; ++i)
        many << QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0'));
    const auto withMany = [&many](FakeOptionControls& window) {
        arrangeDisk(window);
        for (const char* folder : { "/wads", "/patches", "/demos" })
            window.listings[QString::fromLatin1(folder)] = many;
    };
    // 32767 is the largest signed 16-bit value, 32768 the first one past it, and 32999 the last
    // position in the list.
    for (const int position : { 32767, 32768, 32999 }) {
        SCOPED_TRACE(position);
        FakeOptionControls before;
        withMany(before);
        // From the second pass on, this start restores the save of the pass before, so folders,
        // switches and positions are all set again below.
        run(before);
        before.setFolder(Option::PwadPath, u"/wads"_s);
        before.setFolder(Option::DehPath, u"/patches"_s);
        before.setFolder(Option::DemoPath, u"/demos"_s);
        before.click(Option::Pwad, 1);
        before.click(Option::Deh, 1);
        for (Option list : { Option::PwadUse, Option::DehUse, Option::List3 })
            before.selectFilePosition(list, position);
        {
            SettingsStore settings(iniFile());
            ASSERT_TRUE(SaveAllSettings(before.values(), settings));
        }

        FakeOptionControls after;
        withMany(after);
        run(after);
        const QString name = many.at(position);
        EXPECT_EQ(after.pwadList.selected, position);
        EXPECT_EQ(after.patchList.selected, position);
        EXPECT_EQ(after.demoList.selected, position);
        EXPECT_EQ(after.values().text(Option::PwadUse), name);
        EXPECT_EQ(after.values().text(Option::List3), name);
    }
}

TEST_F(Startup, OnlyReadsTheStore)
{
    // "abc" stands in a field whose load default is a number. Whatever the start makes of such a
    // text, it must not write its own value back.
    store({ { u"PWAD"_s, u"1"_s }, { u"Game"_s, u"2"_s }, { u"TXT6"_s, u"abc"_s },
        { u"SAVEPATH"_s, u"/saves"_s } });
    const QDir folder(m_dir.path());
    // Hidden entries are listed too, so that a lock or temporary file left beside the store would
    // show up in the comparison at the end.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QFile file(iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();
    file.close();

    run();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The time can reveal a rewrite with identical bytes, which the comparison of contents cannot
    // see.
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}

// The ASSERT macros need a function that returns void. A failure here leaves this helper but not
// its caller, which goes on with the case.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct BrokenStore {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Each gets the
    // path where the store is expected and puts its broken version there.
    void (*make)(const QString& iniFile);
};

// Whatever the file holds, the window opens as on a first run.
TEST_F(Startup, BrokenStoreGivesTheLoadDefaults)
{
    // The fixture's own ini file is never created in this test, so this window records the calls
    // of a true first run as the reference.
    FakeOptionControls firstRun;
    arrangeDisk(firstRun);
    run(firstRun);

    const BrokenStore cases[] = {
        { "empty",
            [](const QString& ini) {
                QFile f(ini);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            } },
        { "binary garbage",
            [](const QString& ini) {
                QByteArray bytes;
                // 151 is odd, so the bytes run through all 256 values before repeating, starting
                // 17, 168, 63. The data is the same in every run, so a failure can be repeated.
                for (int i = 0; i < 4096; ++i)
                    bytes.append(char((i * 151 + 17) % 256));
                QFile f(ini);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            } },
        { "unreadable (a folder in its place)", [](const QString& ini) { ASSERT_TRUE(QDir().mkpath(ini)); } },
        // The game and skill positions as lists that declare billions of items: Qt gives
        // up on them, and they read as empty texts, that is position 0.
        { "a huge list of variants", [](const QString& ini) { writeFile(ini, hugeListStore()); } },
        { "huge lists of strings", [](const QString& ini) { writeFile(ini, hugeStringListsStore()); } },
    };
    for (const BrokenStore& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps them apart: one leaves a directory at the ini path,
        // where the next has to create a file.
        QTemporaryDir dir;
        const QString ini = dir.path() + QStringLiteral("/Velmarun.ini");
        c.make(ini);
        FakeOptionControls window;
        arrangeDisk(window);
        const SettingsStore settings(ini);
        runStartup(window, StoredSettings::read(settings), files);
        EXPECT_EQ(window.log, firstRun.log);
        EXPECT_EQ(window.text(Option::Txt6), u"100"_s);
        EXPECT_EQ(window.number(Option::Op1), 1);
    }
}

// Every call the startup makes may fail on its own; each failure is skipped and every
// later step still runs, so the calls are the same as in an undisturbed run.
TEST_F(Startup, EveryFailingStepIsSkipped)
{
    store({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"6"_s }, { u"TXT6"_s, u"150"_s }, { u"OP11"_s, u"1"_s },
        { u"DEMOPATH"_s, u"/demos"_s }, { u"LIST3"_s, u"1"_s }, { u"SAVEPATH"_s, u"/saves"_s },
        { u"SAVEGAMESEL"_s, u"5"_s }, { u"NOMONSTERS"_s, u"1"_s } });
    FakeOptionControls undisturbed;
    arrangeDisk(undisturbed);
    run(undisturbed);

    // The undisturbed log gives the number of calls to try. The start only reads the store, so
    // each pass finds the same entries and needs just a new window.
    for (int call = 0; call < int(undisturbed.log.size()); ++call) {
        FakeOptionControls window;
        arrangeDisk(window);
        window.throwAtCall = call;
        EXPECT_NO_THROW(run(window));
        // Equal logs mean that the failing call is recorded as well, and that later calls keep
        // their arguments and not just their order.
        EXPECT_EQ(window.log, undisturbed.log) << "failing call " << undisturbed.log[std::size_t(call)];
    }

    // A failing game list fill leaves the game list empty; the options are restored all the same.
    FakeOptionControls window;
    arrangeDisk(window);
    // Calls are counted from 0, and the first one a start makes is fillGameList.
    window.throwAtCall = 0;
    run(window);
    EXPECT_TRUE(window.gameList.entries.isEmpty());
    EXPECT_EQ(window.text(Option::Txt6), u"150"_s);
    EXPECT_EQ(window.number(Option::Op11), 1);
    EXPECT_EQ(window.slotList.selected, 5);
}

} // namespace
} // namespace quarn::settings
