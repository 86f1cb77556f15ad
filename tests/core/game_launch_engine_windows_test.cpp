// The real presence test and the real process start on Windows, with the stand-in engine
// (tests/windows/test_engine.cpp), which records beside itself the command line the system
// gave it (commandline.txt) and its arguments as its C runtime split that line (args.txt).

#include "core/game_launch.h"

#include "support/current_folder_guard.h"
#include "support/qt_print.h"
#include "support/recorded_arguments.h"
#include "support/worked_example.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace quarn {
namespace {

using test::contentOf;
using test::CurrentFolderGuard;
using test::recordedArguments;

const QString kEngine = QStringLiteral(QUARN_TEST_ENGINE);

bool waitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > 60000) // Wine may take its time to start a program
            return false;
        QThread::msleep(20);
    }
    return true;
}

class WindowsLaunch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString root() const { return m_root.path(); }
    QString game() const { return m_root.filePath("game"); }

    // A game folder with the stand-in engine in it, when asked.
    void makeGameFolder(bool withEngine) const
    {
        ASSERT_TRUE(QDir().mkpath(game()));
        if (withEngine) {
            ASSERT_TRUE(QFile::copy(kEngine, game() + "/quarn.exe"));
        }
    }

    // Launches in the game folder; the messages shown, each with its informative text.
    QStringList launchInGame(const OptionValues& values) const
    {
        QStringList messages;
        CurrentFolderGuard inside(game());
        LaunchGame(values, platform::localFiles(), platform::localProcesses(),
            { [&messages](const QString& message, const QString& details) {
                 messages << message + (details.isEmpty() ? QString() : " / " + details);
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
    ASSERT_TRUE(waitForFile(game() + "/args.txt"));
    const QString seen = QString::fromUtf8(contentOf(game() + "/commandline.txt"));
    EXPECT_EQ(seen,
        "quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 ");
    EXPECT_EQ(seen.size(), 99);
    EXPECT_EQ(recordedArguments(game()),
        QStringList({ "-iwad", "doom2.wad", "-fastmonsters", "-width", "640", "-height", "480", "-bpp", "8",
            "-warp", "07", "-skill", "4" }));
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
    values[Option::DehPath].text = "C:\\Patches";
    values[Option::DehUse].text = "fix.deh";
    values[Option::EnabDemo].number = 1;
    values[Option::Op13].number = 1;
    values[Option::Text8].text = "my run";

    EXPECT_EQ(launchInGame(values), QStringList());
    ASSERT_TRUE(waitForFile(game() + "/args.txt"));
    EXPECT_EQ(QString::fromUtf8(contentOf(game() + "/commandline.txt")),
        "quarn.exe -iwad doom2.wad -file \"" + wads
            + QStringLiteral(u"\\K\u00e4rte eins.wad\" -deh C:\\Patches\\fix.deh"
                             u" -width  640  -height  480  -bpp  8  -warp  07  -skill  4  -record my run "));
    EXPECT_EQ(recordedArguments(game()),
        QStringList({ "-iwad", "doom2.wad", "-file", wads + QStringLiteral(u"\\K\u00e4rte eins.wad"), "-deh",
            "C:\\Patches\\fix.deh", "-width", "640", "-height", "480", "-bpp", "8", "-warp", "07", "-skill",
            "4", "-record", "my", "run" }));
}

// Only the quarn.exe of the game folder is ever started: not one beside the program that
// launches, nor one on PATH, whether or not the game folder has its own.
TEST_F(WindowsLaunch, NoOtherQuarnExeIsEverStarted)
{
    const QString beside = QCoreApplication::applicationDirPath() + "/quarn.exe";
    const QString onPath = root() + "/path";
    QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(kEngine, beside));
    ASSERT_TRUE(QDir().mkpath(onPath));
    ASSERT_TRUE(QFile::copy(kEngine, onPath + "/quarn.exe"));
    const QByteArray path = qgetenv("PATH");
    ASSERT_TRUE(qputenv("PATH", QDir::toNativeSeparators(onPath).toUtf8() + ';' + path));
    const QString besideRecord = QCoreApplication::applicationDirPath() + "/args.txt";
    QFile::remove(besideRecord);

    makeGameFolder(false);
    const QStringList withoutEngine = launchInGame(test::workedExample());
    ASSERT_TRUE(QFile::copy(kEngine, game() + "/quarn.exe"));
    const QStringList withEngine = launchInGame(test::workedExample());
    // A launch starts one program at most, so the game folder's record says that the second
    // launch started no other; the first started nothing, as its message says.
    const bool gameEngineRan = waitForFile(game() + "/args.txt");

    qputenv("PATH", path);
    const bool besideRan = QFile::exists(besideRecord);
    QFile::remove(beside);
    QFile::remove(besideRecord);
    ASSERT_EQ(withoutEngine.size(), 1);
    EXPECT_TRUE(withoutEngine.first().startsWith("Error: QUARN.EXE could not be found. / "))
        << withoutEngine.first().toStdString();
    EXPECT_EQ(withEngine, QStringList());
    EXPECT_TRUE(gameEngineRan);
    EXPECT_FALSE(besideRan);
    EXPECT_FALSE(QFile::exists(onPath + "/args.txt"));
}

// A game folder longer than the system's limit of a current folder (MAX_PATH, 260): the
// engine either starts from it or the box says why not, in the system's words. (Wine enters
// such a folder, finds quarn.exe in it and then refuses the start: "File not found.")
TEST_F(WindowsLaunch, AGameFolderBeyondTheCurrentFolderLimitStartsOrSaysWhy)
{
    QString deep = root();
    while (QDir::toNativeSeparators(deep).size() < 391)
        deep += "/" + QString(std::min<qsizetype>(40, 391 - QDir::toNativeSeparators(deep).size() - 1), u'g');
    ASSERT_EQ(QDir::toNativeSeparators(deep).size(), 391);
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::copy(kEngine, deep + "/quarn.exe"));

    QStringList messages;
    {
        CurrentFolderGuard inside(deep);
        ASSERT_EQ(QDir::currentPath(), deep);
        LaunchGame(test::workedExample(), platform::localFiles(), platform::localProcesses(),
            { [&messages](const QString& message, const QString& details) { messages << message << details; },
                [] {}, [] {} });
    }
    if (messages.isEmpty()) {
        EXPECT_TRUE(waitForFile(deep + "/args.txt"));
    } else {
        ASSERT_EQ(messages.size(), 2) << messages.join(" / ").toStdString();
        EXPECT_EQ(messages[0], "Error: QUARN.EXE could not be started.");
        EXPECT_FALSE(messages[1].isEmpty());
    }
}

} // namespace
} // namespace quarn
