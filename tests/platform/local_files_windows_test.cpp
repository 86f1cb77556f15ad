/*
 * Runs findFile and listFiles from localFiles() on a temporary folder of ordinary, hidden and
 * system files and one subfolder. SetUp builds the folder anew for each test, and the test bodies
 * just read it. They cover a folder given by its path and the empty folder text, which stands for
 * the current folder and so needs a CurrentFolderGuard first.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace quarn::platform {
namespace {

using quarn::test::CurrentFolderGuard;

// A folder with what the presence test and the listing must tell apart on Windows: names
// that differ only in case are one file, and hidden and system files do not count.
class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name :
            { "Plain.wad", "b.wad", "A.WAD", "Hidden.wad", "System.wad", "quarn.exe", "notes.txt" })
            write(name);
        setAttribute("Hidden.wad", FILE_ATTRIBUTE_HIDDEN);
        setAttribute("System.wad", FILE_ATTRIBUTE_SYSTEM);
        // Its name fits *.wad, so it has to be left out for being a folder.
        ASSERT_TRUE(QDir(folder()).mkdir("folder.wad"));
    }
    QString folder() const { return m_dir.path(); }
    void write(const QString& name) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    void setAttribute(const QString& name, DWORD attribute) const
    {
        const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
        // The given value replaces the file's settable attributes instead of adding to them.
        ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()), attribute));
    }

    Files& files = localFiles();

private:
    QTemporaryDir m_dir;
};

TEST_F(WindowsFiles, FindsOrdinaryFilesRegardlessOfCaseUnderTheGivenName)
{
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        { "Plain.wad", true },
        { "PLAIN.WAD", true },
        { "quarn.exe", true },
        { "QUARN.EXE", true },
        { "Hidden.wad", false },
        { "System.wad", false },
        { "folder.wad", false },
        { "missing.wad", false },
    };
    for (const Case& c : cases) {
        const std::optional<QString> found = files.findFile(folder(), QLatin1String(c.name));
        EXPECT_EQ(found.has_value(), c.found) << c.name;
        // EXPECT_EQ lets the test go on after a mismatch, so found is tested again before it is
        // read.
        if (c.found && found) {
            EXPECT_EQ(*found, folder() + u'\\' + QLatin1String(c.name)) << c.name;
        }
    }
    // Bare in the current folder, as the launch looks for quarn.exe.
    const CurrentFolderGuard inside(folder());
    // With no folder text the name comes back bare, with no separator in front and in the case
    // asked for.
    EXPECT_EQ(files.findFile({}, "Quarn.exe"), "Quarn.exe");
}

TEST_F(WindowsFiles, ListsOrdinaryMatchingFilesSortedRegardlessOfCase)
{
    EXPECT_EQ(files.listFiles(folder(), "*.wad"), QStringList({ "A.WAD", "b.wad", "Plain.wad" }));
    EXPECT_EQ(files.listFiles(folder(), "*.WAD"), QStringList({ "A.WAD", "b.wad", "Plain.wad" }));
    // No list at all means the folder could not be read; an empty list would mean nothing matched.
    EXPECT_EQ(files.listFiles(folder() + "/no such folder", "*.wad"), std::nullopt);
    const CurrentFolderGuard inside(folder());
    EXPECT_EQ(files.listFiles({}, "*.exe"), QStringList({ "quarn.exe" }));
}

} // namespace
} // namespace quarn::platform
