#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::CurrentFolderGuard;

// One folder with every kind of entry a listing or a presence test must tell apart.
class LocalFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : { "Plain.wad", "UPPER.WAD", "a.wad", "b.wad", "B.wad", "c.WAD", "notes.txt",
                 "x.wad.bak", ".hidden.wad", "ENGINE.EXE", "demo.lmp", "patch.deh" })
            write(QString::fromUtf8(name));
        ASSERT_TRUE(QDir(folder()).mkdir(u"folder.wad"_s));
        ASSERT_TRUE(QDir(folder()).mkdir(u"Engine.exe"_s)); // the exact name is a folder, another case a file
        ASSERT_TRUE(QFile::link(path(u"Plain.wad"_s), path(u"link.wad"_s)));
        ASSERT_TRUE(QFile::link(path(u"nowhere.wad"_s), path(u"dangling.wad"_s)));
        ASSERT_TRUE(QFile::link(path(u"folder.wad"_s), path(u"dirlink.wad"_s)));
        ASSERT_EQ(mkfifo(QFile::encodeName(path(u"fifo.wad"_s)).constData(), 0600), 0);
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    Files& files = localFiles();

private:
    QTemporaryDir m_dir;
};

TEST_F(LocalFiles, FindsOrdinaryFilesAndLinksToThemOnly)
{
    struct Case {
        const char* name;
        std::optional<QString> found; // the name found, in its own case
    };
    const Case cases[] = {
        { "Plain.wad", u"Plain.wad"_s },
        { "plain.WAD", u"Plain.wad"_s },
        { "link.wad", u"link.wad"_s },
        { "b.wad", u"b.wad"_s }, // exact match first
        { "B.wad", u"B.wad"_s },
        { "b.WAD", u"B.wad"_s },           // of two other-case matches, the one that sorts first
        { "engine.exe", u"ENGINE.EXE"_s }, // past a folder of the exact name
        { "Engine.exe", u"ENGINE.EXE"_s },
        { "folder.wad", std::nullopt },
        { ".hidden.wad", std::nullopt },
        { ".HIDDEN.wad", std::nullopt },
        { "dangling.wad", std::nullopt },
        { "dirlink.wad", std::nullopt },
        { "fifo.wad", std::nullopt },
        { "missing.wad", std::nullopt },
        { "", std::nullopt },
    };
    QStringList names;
    std::vector<std::optional<QString>> expectedAll;
    for (const Case& c : cases) {
        const std::optional<QString> expected
            = c.found ? std::optional<QString>(path(*c.found)) : std::nullopt;
        EXPECT_EQ(files.findFile(folder(), QString::fromUtf8(c.name)), expected) << c.name;
        names << QString::fromUtf8(c.name);
        expectedAll.push_back(expected);
    }
    // All at once, as the slot list asks: each answer as when asked alone.
    const std::vector<std::optional<QString>> foundAll = files.findFiles(folder(), names);
    ASSERT_EQ(foundAll.size(), expectedAll.size());
    for (std::size_t i = 0; i < foundAll.size(); ++i)
        EXPECT_EQ(foundAll[i], expectedAll[i]) << names[qsizetype(i)].toStdString();
    EXPECT_EQ(files.findFiles(folder() + u"/missing"_s, { u"Plain.wad"_s, u"b.WAD"_s }),
        std::vector<std::optional<QString>>(2, std::nullopt));
}

TEST_F(LocalFiles, KeepsTheFolderTextAsWritten)
{
    EXPECT_EQ(files.findFile(folder() + u"/"_s, u"PLAIN.wad"_s), QString(folder() + u"/Plain.wad"_s));
    EXPECT_EQ(files.findFile(folder() + u"//"_s, u"Plain.wad"_s), QString(folder() + u"//Plain.wad"_s));
    EXPECT_EQ(files.findFile(folder() + u"/folder.wad/.."_s, u"Plain.wad"_s),
        QString(folder() + u"/folder.wad/../Plain.wad"_s));
}

TEST_F(LocalFiles, ListsMatchingFilesSortedRegardlessOfCase)
{
    EXPECT_EQ(files.listFiles(folder(), u"*.wad"_s),
        QStringList({ u"a.wad"_s, u"B.wad"_s, u"b.wad"_s, u"c.WAD"_s, u"link.wad"_s, u"Plain.wad"_s,
            u"UPPER.WAD"_s }));

    struct Case {
        QString pattern;
        QStringList names;
    };
    const Case cases[] = {
        { u"*.DEH"_s, { u"patch.deh"_s } },
        { u"*.lmp"_s, { u"demo.lmp"_s } },
        { u"*.?mp"_s, { u"demo.lmp"_s } },
        { u"*.exe"_s, { u"ENGINE.EXE"_s } },
        { u"*.zip"_s, {} },
        { u"*"_s,
            { u"a.wad"_s, u"B.wad"_s, u"b.wad"_s, u"c.WAD"_s, u"demo.lmp"_s, u"ENGINE.EXE"_s, u"link.wad"_s,
                u"notes.txt"_s, u"patch.deh"_s, u"Plain.wad"_s, u"UPPER.WAD"_s, u"x.wad.bak"_s } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.listFiles(folder(), c.pattern), c.names) << c.pattern.toStdString();
}

// Beyond ASCII, and past a long common beginning of the names.
TEST_F(LocalFiles, SortsAndMatchesNamesOfAnyLetters)
{
    ASSERT_TRUE(QDir(folder()).mkdir(u"more"_s));
    for (const QString& name : { u"zeta.wad"_s, u"\u00c9lan.wad"_s, u"\u00e9lan.WAD"_s, u"\u00c4rger.wad"_s,
             u"longname-b.wad"_s, u"LONGNAME-a.wad"_s, u"longname-a.wad"_s, u"\u00c4rger.deh"_s })
        write(u"more/"_s + name);
    const QString more = path(u"more"_s);

    EXPECT_EQ(files.listFiles(more, u"*.WAD"_s),
        QStringList({ u"LONGNAME-a.wad"_s, u"longname-a.wad"_s, u"longname-b.wad"_s, u"zeta.wad"_s,
            u"\u00c4rger.wad"_s, u"\u00c9lan.wad"_s, u"\u00e9lan.WAD"_s }));
    EXPECT_EQ(files.findFile(more, QString(u"\u00e4RGER.WAD"_s)), QString(more + u"/\u00c4rger.wad"_s));
    EXPECT_EQ(files.findFile(more, QString(u"\u00c9LAN.wad"_s)), QString(more + u"/\u00c9lan.wad"_s));
}

TEST_F(LocalFiles, TheEmptyFolderIsTheCurrentFolder)
{
    CurrentFolderGuard inside(folder());
    EXPECT_EQ(files.currentFolder(), QDir(folder()).canonicalPath());
    EXPECT_EQ(files.findFile(u""_s, u"PLAIN.wad"_s), QString(u"Plain.wad"_s));
    EXPECT_EQ(files.findFile(u""_s, u"link.wad"_s), QString(u"link.wad"_s));
    EXPECT_EQ(files.findFile(u""_s, u"folder.wad"_s), std::nullopt);
    EXPECT_EQ(files.listFiles(u""_s, u"*.deh"_s), QStringList({ u"patch.deh"_s }));
}

// The engine is not found in a game folder removed while the window is open; the message
// that says so still names the folder.
TEST_F(LocalFiles, ARemovedCurrentFolderKeepsThePathItWasLastSeenUnder)
{
    ASSERT_TRUE(QDir(folder()).mkdir(u"gone"_s));
    const QString gone = QDir(path(u"gone"_s)).canonicalPath();
    CurrentFolderGuard inside(gone);
    EXPECT_EQ(files.currentFolder(), gone);
    ASSERT_TRUE(QDir().rmdir(gone));
    EXPECT_EQ(files.currentFolder(), gone);
    EXPECT_EQ(files.findFile(u""_s, u"quarn.exe"_s), std::nullopt);
}

// Running as root, permissions stop nothing: a folder that is not there, or a file taken
// for a folder, is what a listing cannot read.
TEST_F(LocalFiles, AnUnreadableFolderGivesNothing)
{
    for (const QString& bad : { path(u"no such folder"_s), path(u"notes.txt"_s), path(u"dangling.wad"_s) }) {
        EXPECT_EQ(files.findFile(bad, u"Plain.wad"_s), std::nullopt) << bad.toStdString();
        EXPECT_EQ(files.listFiles(bad, u"*.wad"_s), std::nullopt) << bad.toStdString();
    }
    // An empty folder is listed, and is empty.
    EXPECT_EQ(files.listFiles(path(u"folder.wad"_s), u"*.wad"_s), QStringList());
}

} // namespace
} // namespace quarn::platform
