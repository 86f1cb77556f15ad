#include "platform/drives.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <direct.h>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::CurrentFolderGuard;

// scripts/windows/wine.sh maps q: to a folder holding games\doom, games\heretic and
// saves, and r: to a folder that is not there, both under $QUARN_WINE_DRIVES, which is
// reached from here through Wine's z:, the Unix root.
QString unixFolderOf(const char* drive)
{
    const QString root = qEnvironmentVariable("QUARN_WINE_DRIVES");
    EXPECT_FALSE(root.isEmpty()) << "run the Windows tests through scripts/test --windows";
    return QStringLiteral("Z:") + root + u'/' + QLatin1String(drive);
}

const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

void changeFolder(const QString& folder)
{
    ASSERT_EQ(_wchdir(wide(QDir::toNativeSeparators(folder))), 0) << folder.toStdString();
}

// A drive's current folder other than the current drive's lives in the environment
// variable "=Q:", as cmd.exe leaves it for the programs it starts.
void setDriveFolder(const QString& variable, const QString& folder)
{
    ASSERT_TRUE(SetEnvironmentVariableW(wide(variable), folder.isEmpty() ? nullptr : wide(folder)));
}

TEST(WindowsDrives, AreDriveLettersWithTheirColon)
{
    const QStringList drives = localDrives().drives();
    for (const char* drive : { "c:", "q:", "z:" })
        EXPECT_TRUE(drives.contains(QLatin1String(drive)))
            << drive << " in " << drives.join(u' ').toStdString();
    for (const QString& drive : drives) {
        EXPECT_EQ(drive.size(), 2) << drive.toStdString();
        EXPECT_TRUE(drive.at(0).isLower() && drive.at(1) == u':') << drive.toStdString();
    }
}

TEST(WindowsDrives, EachDriveKeepsItsOwnCurrentFolder)
{
    const CurrentFolderGuard back(QDir::currentPath());
    changeFolder(u"q:\\games"_s);
    EXPECT_EQ(localDrives().currentDrive(), u"q:"_s);
    EXPECT_EQ(localDrives().currentFolderOf(u"q:"_s).value_or(u"(none)"_s).toLower(), u"q:/games"_s);
    changeFolder(u"c:\\windows"_s);
    EXPECT_EQ(localDrives().currentDrive(), u"c:"_s);
    setDriveFolder(u"=Q:"_s, u"Q:\\games\\doom"_s);

    EXPECT_EQ(localDrives().currentFolderOf(u"q:"_s).value_or(u"(none)"_s).toLower(), u"q:/games/doom"_s);
    EXPECT_EQ(localDrives().currentFolderOf(u"c:"_s).value_or(u"(none)"_s).toLower(), u"c:/windows"_s);
    // Upper case names the same drive.
    EXPECT_EQ(localDrives().currentFolderOf(u"Q:"_s).value_or(u"(none)"_s).toLower(), u"q:/games/doom"_s);
    // A drive with no folder of its own starts at its root; one whose folder has gone is
    // not ready.
    setDriveFolder(u"=Q:"_s, {});
    EXPECT_EQ(localDrives().currentFolderOf(u"q:"_s).value_or(u"(none)"_s).toLower(), u"q:/"_s);
    setDriveFolder(u"=Q:"_s, u"Q:\\games\\gone"_s);
    EXPECT_EQ(localDrives().currentFolderOf(u"q:"_s), std::nullopt);
    setDriveFolder(u"=Q:"_s, {});
}

TEST(WindowsDrives, ADriveWithoutItsFolderIsNotReadyUntilTheFolderComes)
{
    QDir(unixFolderOf("r")).removeRecursively();
    EXPECT_EQ(localDrives().currentFolderOf(u"r:"_s), std::nullopt);
    EXPECT_EQ(localDrives().subfolders(u"r:/"_s), std::nullopt);

    // The medium goes in: the drive's root is its current folder, and it lists.
    ASSERT_TRUE(QDir().mkpath(unixFolderOf("r") + u"/maps"_s));
    EXPECT_EQ(localDrives().currentFolderOf(u"r:"_s).value_or(u"(none)"_s).toLower(), u"r:/"_s);
    EXPECT_EQ(localDrives().subfolders(u"r:/"_s), QStringList({ u"maps"_s }));
    ASSERT_TRUE(QDir(unixFolderOf("r")).removeRecursively());
    EXPECT_EQ(localDrives().currentFolderOf(u"r:"_s), std::nullopt);
}

TEST(WindowsDrives, TextsThatAreNoDriveAreNotReady)
{
    for (const char* text : { "", "k:", "1:", "q", "::", "qq" })
        EXPECT_EQ(localDrives().currentFolderOf(QLatin1String(text)), std::nullopt) << text;
}

TEST(WindowsDrives, SubfoldersAreSortedRegardlessOfCase)
{
    ASSERT_TRUE(QDir().mkpath(u"q:/sorting/Beta"_s));
    ASSERT_TRUE(QDir().mkpath(u"q:/sorting/alpha"_s));
    ASSERT_TRUE(QDir().mkpath(u"q:/sorting/Gamma"_s));
    EXPECT_EQ(localDrives().subfolders(u"q:/sorting"_s), QStringList({ u"alpha"_s, u"Beta"_s, u"Gamma"_s }));
    EXPECT_EQ(localDrives().subfolders(u"q:/games"_s), QStringList({ u"doom"_s, u"heretic"_s }));
    QDir(u"q:/sorting"_s).removeRecursively();
}

} // namespace
} // namespace quarn::platform
