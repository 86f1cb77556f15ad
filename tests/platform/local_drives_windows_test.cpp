#include "platform/drives.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <direct.h>
#include <windows.h>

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
            << drive << " in " << drives.join(' ').toStdString();
    for (const QString& drive : drives) {
        EXPECT_EQ(drive.size(), 2) << drive.toStdString();
        EXPECT_TRUE(drive.at(0).isLower() && drive.at(1) == u':') << drive.toStdString();
    }
}

TEST(WindowsDrives, EachDriveKeepsItsOwnCurrentFolder)
{
    const CurrentFolderGuard back(QDir::currentPath());
    changeFolder("q:\\games");
    EXPECT_EQ(localDrives().currentDrive(), "q:");
    EXPECT_EQ(localDrives().currentFolderOf("q:").value_or("(none)").toLower(), "q:/games");
    changeFolder("c:\\windows");
    EXPECT_EQ(localDrives().currentDrive(), "c:");
    setDriveFolder("=Q:", "Q:\\games\\doom");

    EXPECT_EQ(localDrives().currentFolderOf("q:").value_or("(none)").toLower(), "q:/games/doom");
    EXPECT_EQ(localDrives().currentFolderOf("c:").value_or("(none)").toLower(), "c:/windows");
    // Upper case names the same drive.
    EXPECT_EQ(localDrives().currentFolderOf("Q:").value_or("(none)").toLower(), "q:/games/doom");
    // A drive with no folder of its own starts at its root; one whose folder has gone is
    // not ready.
    setDriveFolder("=Q:", {});
    EXPECT_EQ(localDrives().currentFolderOf("q:").value_or("(none)").toLower(), "q:/");
    setDriveFolder("=Q:", "Q:\\games\\gone");
    EXPECT_EQ(localDrives().currentFolderOf("q:"), std::nullopt);
    setDriveFolder("=Q:", {});
}

TEST(WindowsDrives, ADriveWithoutItsFolderIsNotReadyUntilTheFolderComes)
{
    QDir(unixFolderOf("r")).removeRecursively();
    EXPECT_EQ(localDrives().currentFolderOf("r:"), std::nullopt);
    EXPECT_EQ(localDrives().subfolders("r:/"), std::nullopt);

    // The medium goes in: the drive's root is its current folder, and it lists.
    ASSERT_TRUE(QDir().mkpath(unixFolderOf("r") + "/maps"));
    EXPECT_EQ(localDrives().currentFolderOf("r:").value_or("(none)").toLower(), "r:/");
    EXPECT_EQ(localDrives().subfolders("r:/"), QStringList({ "maps" }));
    ASSERT_TRUE(QDir(unixFolderOf("r")).removeRecursively());
    EXPECT_EQ(localDrives().currentFolderOf("r:"), std::nullopt);
}

TEST(WindowsDrives, TextsThatAreNoDriveAreNotReady)
{
    for (const char* text : { "", "k:", "1:", "q", "::", "qq" })
        EXPECT_EQ(localDrives().currentFolderOf(QLatin1String(text)), std::nullopt) << text;
}

TEST(WindowsDrives, SubfoldersAreSortedRegardlessOfCase)
{
    ASSERT_TRUE(QDir().mkpath("q:/sorting/Beta"));
    ASSERT_TRUE(QDir().mkpath("q:/sorting/alpha"));
    ASSERT_TRUE(QDir().mkpath("q:/sorting/Gamma"));
    EXPECT_EQ(localDrives().subfolders("q:/sorting"), QStringList({ "alpha", "Beta", "Gamma" }));
    EXPECT_EQ(localDrives().subfolders("q:/games"), QStringList({ "doom", "heretic" }));
    QDir("q:/sorting").removeRecursively();
}

} // namespace
} // namespace quarn::platform
