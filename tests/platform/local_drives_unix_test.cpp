/*
 * Checks the object localDrives() returns against the drives of the machine it runs on, so the
 * drive tests state relations between answers instead of fixed drive names. The fixture makes a
 * small tree and moves the process into it, which makes the drive holding that tree the current
 * one. Folders inside the tree are under the tests' control, so there the exact subfolder lists
 * can be compared.
 */
#include "platform/drives.h"

#include "support/qt_print.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

// The real drives of this machine, seen from a temporary current folder.
class LocalDrives : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Read before setCurrent, so that TearDown can go back.
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("b/inner")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("A")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("c")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral(".hidden")));
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    // Leaves the temporary folder before m_folder is destroyed and deletes it.
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Canonical, as the process reports its current folder.
    QString folder() const { return QDir(m_folder.path()).canonicalPath(); }

    QTemporaryDir m_folder;
    QString m_previous;
    Drives& m_drives = localDrives();
};

TEST_F(LocalDrives, TheCurrentFoldersDriveIsListedAndHoldsTheCurrentFolder)
{
    const QString drive = m_drives.currentDrive();
    EXPECT_TRUE(m_drives.drives().contains(drive)) << drive.toStdString();
    // On Unix a drive is named by a path, such as /, under which the current folder lies.
    EXPECT_TRUE(folder().startsWith(drive)) << drive.toStdString();
    EXPECT_EQ(m_drives.currentFolderOf(drive), folder());
}

TEST_F(LocalDrives, OtherDrivesStartAtTheirRootAndPseudoFileSystemsAreLeftOut)
{
    for (const QString& drive : m_drives.drives()) {
        EXPECT_FALSE(drive.startsWith(QStringLiteral("/proc")) || drive.startsWith(QStringLiteral("/sys"))
            || drive.startsWith(QStringLiteral("/dev")))
            << drive.toStdString();
        if (drive != m_drives.currentDrive()) {
            const std::optional<QString> current = m_drives.currentFolderOf(drive);
            // No answer is accepted too; what must not come back is a folder other than the
            // drive's own path.
            EXPECT_TRUE(!current || *current == drive) << drive.toStdString();
        }
    }
}

TEST_F(LocalDrives, SubfoldersAreSortedWithoutHiddenOnesAndAFolderThatIsNotThereFails)
{
    // The unnamed QFile closes at the end of the statement and leaves an empty file, which the
    // list must skip and which cannot be listed itself.
    ASSERT_TRUE(QFile(folder() + QStringLiteral("/file.wad")).open(QIODevice::WriteOnly));
    EXPECT_EQ(m_drives.subfolders(folder()), QStringList({ u"A"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/b")), QStringList({ u"inner"_s }));
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/missing")), std::nullopt);
    EXPECT_EQ(m_drives.subfolders(folder() + QStringLiteral("/file.wad")), std::nullopt);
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
