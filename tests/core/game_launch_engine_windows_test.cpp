// The real presence test and the real process start on Windows, with the stand-in engine
// (tests/windows/test_engine.cpp), which records beside itself the command line the system
// gave it (commandline.txt) and its arguments as its C runtime split that line (args.txt).

#include "core/game_launch.h"
#include "platform/platform.h"

#include "support/current_folder_guard.h"
#include "support/long_folder_windows.h"
#include "support/qt_print.h"
#include "support/stand_in_engine.h"
#include "support/worked_example.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

using test::contentOf;
using test::CurrentFolderGuard;
using test::recordedArguments;
using test::standInEngine;
using test::waitForRecord;

class WindowsLaunch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString root() const { return m_root.path(); }
    QString game() const { return m_root.filePath(u"game"_s); }

    // A game folder with the stand-in engine in it, when asked.
    void makeGameFolder(bool withEngine) const
    {
        ASSERT_TRUE(QDir().mkpath(game()));
        if (withEngine) {
            ASSERT_TRUE(QFile::copy(standInEngine(), game() + u"/quarn.exe"_s));
        }
    }

    // Launches in the game folder; the messages shown, each with its informative text.
    QStringList launchInGame(const OptionValues& values) const
    {
        QStringList messages;
        CurrentFolderGuard inside(game());
        LaunchGame(values, { platform::sharedLocalFiles(), platform::sharedLocalProcesses() },
            { [&messages](const QString& message, const QString& details) {
                 messages << message + (details.isEmpty() ? QString() : u" / "_s + details);
             },
                [] {}, [] {} });
        return messages;
    }

private:
    QTemporaryDir m_root;
};

// The worked example's command line, 99 characters with their double and trailing blanks,
// is the engine's command line, unchanged.
TEST_F(WindowsLaunch, TheWorkedExamplesCommandLineArrivesExactly)
{
    makeGameFolder(true);
    EXPECT_EQ(launchInGame(test::workedExample()), QStringList());
    ASSERT_TRUE(waitForRecord(game()));
    const QString seen = QString::fromUtf8(contentOf(game() + u"/commandline.txt"_s));
    EXPECT_EQ(seen,
        u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 "_s);
    EXPECT_EQ(seen.size(), 99);
    EXPECT_EQ(recordedArguments(game()),
        QStringList({ u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s, u"-height"_s,
            u"480"_s, u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s }));
}

// File values with blanks and letters beyond ASCII go in quotes and arrive as one argument
// each; the demo name the user typed goes in as typed.
TEST_F(WindowsLaunch, FileValuesWithBlanksArriveAsOneArgumentEach)
{
    makeGameFolder(true);
    const QString wads = QDir::toNativeSeparators(root()) + QStringLiteral(u"\\Wads f\u00fcr mich");
    OptionValues values = test::workedExample();
    values[Option::FastMonsters].number = 0;
    values[Option::Pwad].number = 1;
    values[Option::PwadPath].text = wads;
    values[Option::PwadUse].text = QStringLiteral(u"K\u00e4rte eins.wad");
    values[Option::Deh].number = 1;
    values[Option::DehPath].text = u"C:\\Patches"_s;
    values[Option::DehUse].text = u"fix.deh"_s;
    values[Option::EnabDemo].number = 1;
    values[Option::Op13].number = 1;
    values[Option::Text8].text = u"my run"_s;

    EXPECT_EQ(launchInGame(values), QStringList());
    ASSERT_TRUE(waitForRecord(game()));
    EXPECT_EQ(QString::fromUtf8(contentOf(game() + u"/commandline.txt"_s)),
        u"quarn.exe -iwad doom2.wad -file \""_s + wads
            + QStringLiteral(u"\\K\u00e4rte eins.wad\" -deh C:\\Patches\\fix.deh"
                             u" -width  640  -height  480  -bpp  8  -warp  07  -skill  4  -record my run "));
    EXPECT_EQ(recordedArguments(game()),
        QStringList({ u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, wads + QStringLiteral(u"\\K\u00e4rte eins.wad"),
            u"-deh"_s, u"C:\\Patches\\fix.deh"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s, u"-bpp"_s,
            u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s, u"-record"_s, u"my"_s, u"run"_s }));
}

// Only the quarn.exe of the game folder is ever started: not one beside the program that
// launches, nor one on PATH, whether or not the game folder has its own.
TEST_F(WindowsLaunch, NoOtherQuarnExeIsEverStarted)
{
    const QString beside = QCoreApplication::applicationDirPath() + u"/quarn.exe"_s;
    const QString onPath = root() + u"/path"_s;
    QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(standInEngine(), beside));
    ASSERT_TRUE(QDir().mkpath(onPath));
    ASSERT_TRUE(QFile::copy(standInEngine(), onPath + u"/quarn.exe"_s));
    const QByteArray path = qgetenv("PATH");
    ASSERT_TRUE(qputenv("PATH", QDir::toNativeSeparators(onPath).toUtf8() + ';' + path));
    const QString besideRecord = QCoreApplication::applicationDirPath() + u"/args.txt"_s;
    QFile::remove(besideRecord);

    makeGameFolder(false);
    const QStringList withoutEngine = launchInGame(test::workedExample());
    ASSERT_TRUE(QFile::copy(standInEngine(), game() + u"/quarn.exe"_s));
    const QStringList withEngine = launchInGame(test::workedExample());
    // A launch starts one program at most, so the game folder's record says that the second
    // launch started no other; the first started nothing, as its message says.
    const bool gameEngineRan = waitForRecord(game());

    qputenv("PATH", path);
    const bool besideRan = QFile::exists(besideRecord);
    QFile::remove(beside);
    QFile::remove(besideRecord);
    ASSERT_EQ(withoutEngine.size(), 1);
    EXPECT_TRUE(withoutEngine.first().startsWith(u"Error: QUARN.EXE could not be found. / "_s))
        << withoutEngine.first().toStdString();
    EXPECT_EQ(withEngine, QStringList());
    EXPECT_TRUE(gameEngineRan);
    EXPECT_FALSE(besideRan);
    EXPECT_FALSE(QFile::exists(onPath + u"/args.txt"_s));
}

// A game folder too long to start from: the system says that it found no file although the
// launcher found quarn.exe there, and the box gives the path's length as the reason, in the
// system's words, and the folder, under its own text: at 282 characters, the folder of a
// trial under Wine, and far beyond.
TEST_F(WindowsLaunch, AGameFolderTooLongToStartFromSaysSo)
{
    for (const qsizetype length : { 282, 391 }) {
        SCOPED_TRACE(length);
        const QString deep = test::folderOfLength(root() + u"/"_s + QString::number(length), length);
        ASSERT_EQ(QDir::toNativeSeparators(deep).size(), length);
        ASSERT_TRUE(QDir().mkpath(deep));
        ASSERT_TRUE(QFile::copy(standInEngine(), deep + u"/quarn.exe"_s));

        QStringList messages;
        {
            CurrentFolderGuard inside(deep);
            ASSERT_EQ(QDir::currentPath(), deep);
            LaunchGame(test::workedExample(),
                { platform::sharedLocalFiles(), platform::sharedLocalProcesses() },
                { [&messages](
                      const QString& message, const QString& details) { messages << message << details; },
                    [] {}, [] {} });
        }
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages.value(0), u"Error: QUARN.EXE could not be started."_s);
        EXPECT_EQ(messages.value(1).toLower(),
            (test::systemMessage(ERROR_FILENAME_EXCED_RANGE) + u'\n' + QDir::toNativeSeparators(deep))
                .toLower());
        EXPECT_NE(messages.value(1), test::systemMessage(ERROR_FILE_NOT_FOUND));
    }
}

} // namespace
} // namespace quarn
