/*
 * Checks findFile and listFiles of the object localFiles() returns against real files in a
 * temporary folder. The fixture fills that folder before a test body runs, and gtest makes a new
 * fixture for each test, so the tests share no files. The two calls differ in the names they give:
 * findFile answers with the name as asked, listFiles with the name as written on disk.
 */
#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace Qt::StringLiterals;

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
        for (const QString& name : { u"Plain.wad"_s, u"b.wad"_s, u"A.WAD"_s, u"Hidden.wad"_s, u"System.wad"_s,
                 u"quarn.exe"_s, u"notes.txt"_s })
            write(name);
        // The attributes go on after the files are written, as SetFileAttributesW needs a file
        // that exists.
        setAttribute(u"Hidden.wad"_s, FILE_ATTRIBUTE_HIDDEN);
        setAttribute(u"System.wad"_s, FILE_ATTRIBUTE_SYSTEM);
        ASSERT_TRUE(QDir(folder()).mkdir(u"folder.wad"_s));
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
        // A named QString keeps the buffer behind utf16() alive for the call; Windows has a 16-bit
        // wchar_t, so the cast fits.
        const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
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
        if (c.found && found) {
            // Asking for PLAIN.WAD gives the folder, a backslash and PLAIN.WAD, though the disk
            // has Plain.wad.
            EXPECT_EQ(*found, folder() + u'\\' + QLatin1String(c.name)) << c.name;
        }
    }
    // Bare in the current folder, as the launch looks for quarn.exe.
    const CurrentFolderGuard inside(folder());
    EXPECT_EQ(files.findFile({}, u"Quarn.exe"_s), u"Quarn.exe"_s);
}

TEST_F(WindowsFiles, ListsOrdinaryMatchingFilesSortedRegardlessOfCase)
{
    // By plain character codes Plain.wad would come before b.wad, as P is 80 and b is 98.
    EXPECT_EQ(files.listFiles(folder(), u"*.wad"_s), QStringList({ u"A.WAD"_s, u"b.wad"_s, u"Plain.wad"_s }));
    EXPECT_EQ(files.listFiles(folder(), u"*.WAD"_s), QStringList({ u"A.WAD"_s, u"b.wad"_s, u"Plain.wad"_s }));
    EXPECT_EQ(files.listFiles(folder() + u"/no such folder"_s, u"*.wad"_s), std::nullopt);
    const CurrentFolderGuard inside(folder());
    EXPECT_EQ(files.listFiles({}, u"*.exe"_s), QStringList({ u"quarn.exe"_s }));
}

} // namespace
} // namespace quarn::platform
