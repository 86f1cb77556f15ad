#include "core/game_launch.h"
#include "platform/platform.h"
#include "support/borrowed.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "support/byte_named_folder.h"
#include "support/current_folder_guard.h"
#include "support/recorded_arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

using quarn::test::CurrentFolderGuard;

// A stand-in engine: records its working folder and each argument beside itself; the
// rename marks the record complete.
constexpr auto kFakeEngine = R"(#!/bin/sh
here=${0%/*}
pwd -P > "$here/cwd.txt"
printf '%s\0' "$@" > "$here/args.tmp"
mv "$here/args.tmp" "$here/args.txt"
)";

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real file test and the real process start, with user texts that a shell would take
// apart or run: every one must reach the engine as one argument, and nothing may run.
TEST(GameLaunchEngine, UserTextsArriveWholeAndAreNeverRun)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString hostile = u"a b; $(touch pwned) `touch pwned` \"q\" 'q' & | > out"_s;
    const QString engineFolder = root.filePath(u"engine "_s + hostile);
    ASSERT_TRUE(QDir().mkpath(engineFolder));
    {
        QFile engine(engineFolder + u"/Quarn.exe"_s);
        ASSERT_TRUE(engine.open(QIODevice::WriteOnly));
        engine.write(kFakeEngine);
        engine.close();
        ASSERT_TRUE(engine.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    OptionValues values = OptionValues::initial();
    values[Option::Game].number = 2;
    values[Option::Pwad].number = 1;
    values[Option::PwadPath].text = root.filePath(u"wads; $(touch pwned)"_s);
    values[Option::PwadUse].text = u"my map;touch pwned.wad"_s;
    values[Option::Deh].number = 1;
    values[Option::DehPath].text = root.filePath(u"patches \"x\""_s);
    values[Option::DehUse].text = u"$(touch pwned).deh"_s;
    values[Option::Turbo].number = 1;
    values[Option::Txt6].text = u"150 ; touch pwned"_s;
    values[Option::EnabDemo].number = 1;
    values[Option::Op13].number = 1;
    values[Option::Text8] = { 0, u"demo `touch pwned`"_s };

    QStringList messages;
    int ends = 0;
    {
        CurrentFolderGuard inside(engineFolder);
        LaunchGame(values, { platform::sharedLocalFiles(), platform::sharedLocalProcesses() },
            { [&messages](const QString& message, const QString&) { messages << message; }, [] {},
                [&ends] { ++ends; } });
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u", "_s).toStdString();
    EXPECT_EQ(ends, 0);

    test::waitForFile(engineFolder + u"/args.txt"_s, 10000); // the record's absence is reported below
    QStringList arguments;
    for (const QByteArray& argument : contentOf(engineFolder + u"/args.txt"_s).split('\0'))
        arguments << QString::fromUtf8(argument);
    ASSERT_FALSE(arguments.isEmpty()) << "the engine left no record";
    arguments.removeLast(); // after the last terminator

    EXPECT_EQ(arguments,
        QStringList({ u"-iwad"_s, u"doom2.wad"_s, u"-file"_s,
            root.filePath(u"wads; $(touch pwned)/my map;touch pwned.wad"_s), u"-deh"_s,
            root.filePath(u"patches \"x\"/$(touch pwned).deh"_s), u"-turbo"_s, u"150 ; touch pwned"_s,
            u"-record"_s, u"demo `touch pwned`"_s }));
    EXPECT_EQ(contentOf(engineFolder + u"/cwd.txt"_s).trimmed(),
        QFile::encodeName(QDir(engineFolder).canonicalPath()));

    // A shell would have left "pwned" or "out" behind, in the working folder or elsewhere.
    QStringList created;
    for (QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
             QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        created << it.fileName();
    }
    created.sort();
    EXPECT_EQ(created.join(u" | "_s), u"Quarn.exe | args.txt | cwd.txt | engine "_s + hostile);
}

// A game folder whose name is not valid UTF-8 ("jeux\xe9"): its path cannot travel as
// text, yet the engine must start in it and open the PWAD the list offered.
TEST(GameLaunchEngine, StartsInAGameFolderWhoseNameIsNotUtf8)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string game = QFile::encodeName(root.path()).toStdString() + "/jeux\xe9";
    test::makeFolder(game);
    test::makeFile(game + "/quarn.exe", kFakeEngine, 0700);
    test::makeFile(game + "/doom2.wad");
    test::makeFile(game + "/map01.wad");
    test::makeFile(game + "/caf\xe9.wad");

    QStringList messages;
    {
        test::ByteCurrentFolderGuard inside(game);
        const platform::Files& files = platform::localFiles();
        OptionValues values = OptionValues::initial();
        values[Option::Game].number = 2;
        values[Option::Pwad].number = 1;
        // What the PWAD list shows for the current folder: the one name that travels.
        values[Option::PwadPath].text = files.currentFolder();
        const QStringList offered
            = files.listFiles(files.currentFolder(), u"*.wad"_s).value_or(QStringList());
        EXPECT_EQ(offered, QStringList({ u"doom2.wad"_s, u"map01.wad"_s }));
        values[Option::PwadUse].text = offered.value(1);
        LaunchGame(values, { test::borrowed(files), platform::sharedLocalProcesses() },
            { [&messages](const QString& message, const QString&) { messages << message; }, [] {}, [] {} });
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u", "_s).toStdString();

    QElapsedTimer clock;
    clock.start();
    while (::access((game + "/args.txt").c_str(), F_OK) != 0 && clock.elapsed() < 10000)
        QThread::msleep(10);
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytesOf(game + "/args.txt"), std::string_view("-iwad\0doom2.wad\0-file\0./map01.wad\0", 34));
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(game.c_str(), nullptr), &std::free);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(bytesOf(game + "/cwd.txt"), std::string(real.get()) + "\n");
    test::removeContents(QFile::encodeName(root.path()).toStdString());
}

} // namespace
} // namespace quarn
