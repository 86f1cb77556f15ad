// The launcher's own command line: `[FOLDER]` with --help and --version, read apart from
// Qt's own options, the folder entered, and a bad argument refused with status 2 and one
// line on stderr that names the fault.

#include "app/program_arguments.h"

#include "support/current_folder_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace quarn::app {
namespace {

using quarn::test::CurrentFolderGuard;

// Leads the typed words as in argv; the functions under test pass over the first word, whatever it
// is.
const QString kProgram = u"quarn-launcher"_s;

// One row: the words as typed, program first, and those that must be left, in the same order.
struct WithoutQtCase {
    const char* name;
    QStringList typed;
    QStringList own;
};

TEST(WithoutQtOptions, LeavesTheLaunchersOwnArgumentsAlone)
{
    // The rows differ in how many words an option takes: -platform xcb goes as a pair,
    // -style=fusion carries its value within one word, and -reverse has no value, so the /games
    // after it must stay.
    const WithoutQtCase cases[] = {
        { "nothing but the program", { kProgram }, { kProgram } },
        { "a folder", { kProgram, u"/games/doom"_s }, { kProgram, u"/games/doom"_s } },
        { "-platform and its name", { kProgram, u"-platform"_s, u"xcb"_s, u"/games"_s },
            { kProgram, u"/games"_s } },
        { "--display and its name", { kProgram, u"--display"_s, u":1"_s }, { kProgram } },
        { "-style and its name", { kProgram, u"-style"_s, u"fusion"_s, u"/games"_s },
            { kProgram, u"/games"_s } },
        { "-style=NAME", { kProgram, u"-style=fusion"_s, u"/games"_s }, { kProgram, u"/games"_s } },
        { "-reverse alone", { kProgram, u"-reverse"_s, u"/games"_s }, { kProgram, u"/games"_s } },
        { "the launcher's own options stay", { kProgram, u"--help"_s, u"-v"_s },
            { kProgram, u"--help"_s, u"-v"_s } },
        { "an unknown option stays, for the parser to refuse", { kProgram, u"--bogus"_s },
            { kProgram, u"--bogus"_s } },
        { "after -- every word is a folder", { kProgram, u"--"_s, u"-platform"_s, u"-reverse"_s },
            { kProgram, u"--"_s, u"-platform"_s, u"-reverse"_s } },
        { "-platform last, with no name after it, stays", { kProgram, u"-platform"_s },
            { kProgram, u"-platform"_s } },
        { "the program's own name is never taken", { u"-reverse"_s, u"/games"_s },
            { u"-reverse"_s, u"/games"_s } },
    };
    // The row's name is printed on a mismatch, and EXPECT lets the remaining rows run.
    for (const WithoutQtCase& row : cases)
        EXPECT_EQ(withoutQtOptions(row.typed), row.own) << row.name;
}

TEST(WithoutQtOptions, KeepsTheWordsAfterQtsOptionsWhenAsked)
{
    // As when Qt takes --help for the name of a style: the launcher still sees --help.
    EXPECT_EQ(withoutQtOptions({ kProgram, u"-style"_s, u"--help"_s }, QtOptionValues::Keep),
        QStringList({ kProgram, u"--help"_s }));
    // The same words without Keep: --help goes as the value of -style, so only the program is
    // left.
    EXPECT_EQ(withoutQtOptions({ kProgram, u"-style"_s, u"--help"_s }), QStringList({ kProgram }));
}

// Narrower than withoutQtOptions(): -style and fusion stay here. The option counts with one dash
// or two, and the words are bytes rather than QStrings.
TEST(WithoutPlatformChoice, DropsThePlatformAndItsNameAndNothingElse)
{
    EXPECT_EQ(withoutPlatformChoice({ "quarn-launcher", "-platform", "xcb", "--version" }),
        QList<QByteArray>({ "quarn-launcher", "--version" }));
    EXPECT_EQ(withoutPlatformChoice({ "quarn-launcher", "--platform", "wayland", "-style", "fusion" }),
        QList<QByteArray>({ "quarn-launcher", "-style", "fusion" }));
    EXPECT_EQ(withoutPlatformChoice({ "quarn-launcher", "--", "-platform", "xcb" }),
        QList<QByteArray>({ "quarn-launcher", "--", "-platform", "xcb" }))
        << "after -- the words are folders";
    // Here -platform stands where the program's name does, so neither it nor the x after it may be
    // dropped.
    EXPECT_EQ(withoutPlatformChoice({ "-platform", "x" }), QList<QByteArray>({ "-platform", "x" }))
        << "the program's own name is never taken";
}

// One row: the words as typed and the kind of information they must be taken to ask for.
struct InformationCase {
    const char* name;
    QStringList typed;
    Information asked;
};

TEST(InformationAsked, TellsTheUsageAndTheVersionFromAStart)
{
    // The order of the words does not decide: --help wins although --help-all comes first, and it
    // is answered even beside an unknown option, which alone would be refused. Only after -- does
    // it become a folder's name, and the start goes on.
    const InformationCase cases[] = {
        { "no arguments", { kProgram }, Information::None },
        { "a folder", { kProgram, u"/games/doom"_s }, Information::None },
        { "--help", { kProgram, u"--help"_s }, Information::UsageOrVersion },
        { "-h", { kProgram, u"-h"_s }, Information::UsageOrVersion },
        { "--version", { kProgram, u"--version"_s }, Information::UsageOrVersion },
        { "-v", { kProgram, u"-v"_s }, Information::UsageOrVersion },
        { "--help-all", { kProgram, u"--help-all"_s }, Information::UsageWithQtOptions },
        { "--help is answered before --help-all", { kProgram, u"--help-all"_s, u"--help"_s },
            Information::UsageOrVersion },
        { "-reverse is Qt's, not -r -e -v", { kProgram, u"-reverse"_s }, Information::None },
        { "--help as the name of a style", { kProgram, u"-style"_s, u"--help"_s },
            Information::UsageOrVersion },
        { "an unknown option beside --help", { kProgram, u"--bogus"_s, u"--help"_s },
            Information::UsageOrVersion },
        { "a folder named --help after --", { kProgram, u"--"_s, u"--help"_s }, Information::None },
    };
    for (const InformationCase& row : cases)
        EXPECT_EQ(informationAsked(row.typed), row.asked) << row.name;
}

// The refusal's line on stderr and the status, with the current folder afterwards.
struct Taken {
    // Empty when nothing was refused, which is different from a status of 0.
    std::optional<int> status;
    std::string error;
    QString currentAfter;
};

// Goes through the start's steps, first reading the arguments and then entering the folder, and
// stops at the first refusal. It may change the current folder of the whole process, so each
// caller sets up a CurrentFolderGuard first.
Taken take(const QStringList& arguments)
{
    ::testing::internal::CaptureStderr();
    std::optional<int> status;
    const ProgramArguments read = readArguments(arguments);
    // Both kinds of fault end in refuse(): one found in the words themselves, and one found only
    // when the folder is entered. Without a folder neither branch runs and the status stays empty.
    if (read.request == ProgramArguments::Request::Refusal)
        status = refuse(read.reason);
    else if (read.folder)
        if (const std::optional<QString> reason = enterGameFolder(*read.folder))
            status = refuse(*reason);
    // Ends the capture begun above, which has to happen before another can start. It holds what
    // any of the steps wrote, so an accepted start can be checked for silence too.
    const std::string error = ::testing::internal::GetCapturedStderr();
    return { status, error, QDir::currentPath() };
}

// Gives each test a fresh folder holding two folders, game and -dashed, and one plain file,
// notes.txt.
class TakeArguments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test's body from running, so no test works on a
        // half-made folder.
        ASSERT_TRUE(dir.isValid());
        // The temporary path may lead through a symbolic link, while the current folder is
        // reported with links resolved; without the canonical form the comparisons with
        // currentAfter could fail.
        root = QDir(dir.path()).canonicalPath();
        ASSERT_TRUE(QDir(root).mkpath(u"game"_s));
        ASSERT_TRUE(QDir(root).mkpath(u"-dashed"_s));
        // Opening for writing creates the file, and the destructor closes it; it stays empty, as
        // only its being no folder matters.
        QFile file(root + u"/notes.txt"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Removes the folder with the fixture, thus after the guards, which are local to the tests'
    // bodies.
    QTemporaryDir dir;
    QString root;
};

TEST_F(TakeArguments, NoFolderStartsWhereTheProgramWasStarted)
{
    const CurrentFolderGuard guard(root);
    const Taken taken = take({ kProgram });
    EXPECT_EQ(taken.status, std::nullopt);
    EXPECT_EQ(taken.error, "");
    EXPECT_EQ(taken.currentAfter, root);
}

TEST_F(TakeArguments, TheFolderGivenIsEnteredAbsoluteOrRelative)
{
    for (const QString& folder : QStringList { root + u"/game"_s, u"game"_s }) {
        // Made anew for each round: the first one ends in root/game, from where the relative
        // "game" would mean root/game/game, which does not exist.
        const CurrentFolderGuard guard(root);
        const Taken taken = take({ kProgram, folder });
        EXPECT_EQ(taken.status, std::nullopt) << folder.toStdString();
        EXPECT_EQ(taken.error, "") << folder.toStdString();
        EXPECT_EQ(taken.currentAfter, root + u"/game"_s) << folder.toStdString();
    }
}

TEST_F(TakeArguments, AFolderNamedWithADashIsEnteredAfterTwoDashes)
{
    const CurrentFolderGuard guard(root);
    // Without the two dashes the same word is refused as an unknown option, as a row further down
    // shows.
    const Taken taken = take({ kProgram, u"--"_s, u"-dashed"_s });
    EXPECT_EQ(taken.status, std::nullopt);
    EXPECT_EQ(taken.currentAfter, root + u"/-dashed"_s);
}

struct RefusalCase {
    const char* name;
    QStringList arguments; // after the program; relative folders are taken from root
    std::string line;      // on stderr, before " See quarn-launcher --help."
};

TEST_F(TakeArguments, ABadArgumentEndsWithStatusTwoAndOneLineNamingTheFault)
{
    const std::string hint = " See quarn-launcher --help.\n";
    // A word with a single dash is named whole, 'dashed' and not 'd', so it is not read as a row
    // of one-letter options. In the last row both folders exist, so their number alone is the
    // fault.
    const RefusalCase cases[] = {
        { "an unknown option", { u"--bogus"_s }, "quarn-launcher: Unknown option 'bogus'." },
        { "an unknown single-dash word", { u"-dashed"_s }, "quarn-launcher: Unknown option 'dashed'." },
        { "a folder that is not there", { u"missing"_s },
            "quarn-launcher: The folder 'missing' does not exist." },
        { "an empty folder name", { u""_s }, "quarn-launcher: The folder '' does not exist." },
        { "a file", { u"notes.txt"_s }, "quarn-launcher: 'notes.txt' is not a folder." },
        { "two folders after --", { u"--"_s, u"game"_s, u"-dashed"_s },
            "quarn-launcher: Only one FOLDER may be given, not 2." },
    };
    for (const RefusalCase& row : cases) {
        // The relative names missing, notes.txt and game are looked up from root, so each row has
        // to begin there.
        const CurrentFolderGuard guard(root);
        const Taken taken = take(QStringList { kProgram } + row.arguments);
        // An empty status is unequal to 2 as well, so a bad argument that is let through fails
        // here.
        EXPECT_EQ(taken.status, 2) << row.name;
        // Compares the whole output, line end included, so a second line or a stray warning fails
        // the row.
        EXPECT_EQ(taken.error, row.line + hint) << row.name;
        EXPECT_EQ(taken.currentAfter, root) << row.name << ": a refused start stays where it began";
    }
}

} // namespace
} // namespace quarn::app
