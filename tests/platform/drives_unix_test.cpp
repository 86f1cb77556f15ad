#include "platform/drives/drives.h"

#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

// The real drives of this machine, seen from a temporary current folder.
class LocalDrives : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("b/inner")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("A")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("c")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral(".hidden")));
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Canonical, as the process reports its current folder.
    QString folder() const { return QDir(m_folder.path()).canonicalPath(); }

    QTemporaryDir m_folder;
    QString m_previous;
    Drives& m_drives = localDrives();
};

QStringList namesOf(const std::vector<Drive>& drives)
{
    QStringList names;
    for (const Drive& drive : drives)
        names << drive.name;
    return names;
}

TEST_F(LocalDrives, TheCurrentFoldersDriveIsListedAndHoldsTheCurrentFolder)
{
    const QString drive = m_drives.currentDrive();
    const std::vector<Drive> drives = m_drives.drives();
    EXPECT_TRUE(namesOf(drives).contains(drive)) << drive.toStdString();
    EXPECT_TRUE(folder().startsWith(drive)) << drive.toStdString();
    EXPECT_EQ(m_drives.currentFolderOf(drive), folder());
    // Known to be a folder: nothing to ask it.
    const auto current = std::find_if(
        drives.begin(), drives.end(), [&](const Drive& listed) { return listed.name == drive; });
    ASSERT_NE(current, drives.end());
    EXPECT_FALSE(current->askText);
}

// The current drive is the mount point of the volume that holds the current folder, not the
// root whenever the current folder lies on another volume. /proc is a mount point of its own
// on every Linux system.
TEST_F(LocalDrives, TheCurrentDriveIsTheMountPointHoldingTheCurrentFolder)
{
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/proc/self")));
    EXPECT_EQ(m_drives.currentDrive(), u"/proc"_s);
}

TEST_F(LocalDrives, OtherDrivesStartAtTheirRootAndPseudoFileSystemsAreLeftOut)
{
    const std::vector<Drive> drives = m_drives.drives();
    const QStringList names = namesOf(drives);
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    for (const Drive& drive : drives) {
        const QString& name = drive.name;
        EXPECT_FALSE(name.startsWith(QStringLiteral("/proc")) || name.startsWith(QStringLiteral("/sys"))
            || name.startsWith(QStringLiteral("/dev")))
            << name.toStdString();
        if (name != m_drives.currentDrive()) {
            const std::optional<QString> current = m_drives.currentFolderOf(name);
            EXPECT_TRUE(!current || *current == name) << name.toStdString();
            // Asked, a folder mount point answers with its name; a file bound over a
            // file (as containers do with /etc/hosts) is not offered.
            ASSERT_TRUE(drive.askText) << name.toStdString();
            const std::optional<QString> text = drive.askText();
            EXPECT_EQ(text, QFileInfo(name).isDir() ? std::optional<QString>(name) : std::nullopt)
                << name.toStdString();
        }
    }
}

TEST_F(LocalDrives, SubfoldersAreSortedWithoutHiddenOnesAndAFolderThatIsNotThereFails)
{
    ASSERT_TRUE(QFile(folder() + QStringLiteral("/file.wad")).open(QIODevice::WriteOnly));
    EXPECT_EQ(m_drives.subfolders(folder()), QStringList({ u"A"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/b")), QStringList({ u"inner"_s }));
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/missing")), std::nullopt);
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/file.wad")), std::nullopt);
}

TEST_F(LocalDrives, SubfoldersAreSortedRegardlessOfCase)
{
    for (const char* name : { "Zeta", "alpha", "Mid", "beta" })
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("sorted/") + QLatin1String(name)));
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/sorted")),
        QStringList({ u"alpha"_s, u"beta"_s, u"Mid"_s, u"Zeta"_s }));
}

TEST_F(LocalDrives, CanListTellsAFolderFromWhatCannotBeListed)
{
    ASSERT_TRUE(QFile(folder() + QStringLiteral("/file.wad")).open(QIODevice::WriteOnly));
    EXPECT_TRUE(m_drives.canList(folder()));
    EXPECT_TRUE(m_drives.canList(folder() + QStringLiteral("/b")));
    EXPECT_FALSE(m_drives.canList(folder() + QStringLiteral("/missing")));
    EXPECT_FALSE(m_drives.canList(folder() + QStringLiteral("/file.wad")));
}

} // namespace
} // namespace quarn::platform
