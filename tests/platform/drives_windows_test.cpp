#include "platform/drives/drives.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// The drives as the list gets them: name, and the text the drive gives when asked.
struct ListedDrive {
    QString name;
    std::optional<QString> text;
};

std::vector<ListedDrive> askAll()
{
    std::vector<ListedDrive> listed;
    for (const Drive& drive : localDrives().drives())
        listed.push_back(
            { drive.name, drive.askText ? drive.askText() : std::optional<QString>(drive.name) });
    return listed;
}

std::optional<QString> textOf(const std::vector<ListedDrive>& listed, const QString& name)
{
    for (const ListedDrive& drive : listed)
        if (drive.name == name)
            return drive.text;
    ADD_FAILURE() << name.toStdString() << " is not listed";
    return std::nullopt;
}

TEST(WindowsDrives, AreDriveLettersWithTheirColon)
{
    QStringList names;
    for (const ListedDrive& drive : askAll())
        names << drive.name;
    for (const char* drive : { "c:", "q:", "z:" })
        EXPECT_TRUE(names.contains(QLatin1String(drive)))
            << drive << " in " << names.join(u' ').toStdString();
    for (const QString& drive : names) {
        EXPECT_EQ(drive.size(), 2) << drive.toStdString();
        EXPECT_TRUE(drive.at(0).isLower() && drive.at(1) == u':') << drive.toStdString();
    }
}

// Wine gives a drive mapped to a folder no label, so the labels' form is the
// DriveLabels test's; here each drive's text is asked of the system itself.
TEST(WindowsDrives, ShowTheirLetterWithAVolumeNameOnlyWhereTheSystemGivesOne)
{
    QDir(unixFolderOf("r")).removeRecursively();
    const std::vector<ListedDrive> listed = askAll();
    EXPECT_EQ(textOf(listed, u"q:"_s), QStringLiteral("q:")) << "a folder's drive, which has no label";
    EXPECT_EQ(textOf(listed, u"r:"_s), QStringLiteral("r:")) << "a drive with no medium";
    for (const ListedDrive& drive : listed) {
        ASSERT_TRUE(drive.text) << drive.name.toStdString() << " is always offered";
        const QString& text = *drive.text;
        EXPECT_TRUE(text == drive.name
            || (text.startsWith(drive.name + QStringLiteral(" [")) && text.endsWith(u']')
                && text.size() > drive.name.size() + 3))
            << text.toStdString();
        // The text still names the drive.
        EXPECT_EQ(localDrives().currentFolderOf(text).has_value(),
            localDrives().currentFolderOf(drive.name).has_value())
            << text.toStdString();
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
