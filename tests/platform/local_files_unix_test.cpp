#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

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
            write(name);
        ASSERT_TRUE(QDir(folder()).mkdir("folder.wad"));
        ASSERT_TRUE(QDir(folder()).mkdir("Engine.exe")); // the exact name is a folder, another case a file
        ASSERT_TRUE(QFile::link(path("Plain.wad"), path("link.wad")));
        ASSERT_TRUE(QFile::link(path("nowhere.wad"), path("dangling.wad")));
        ASSERT_TRUE(QFile::link(path("folder.wad"), path("dirlink.wad")));
        ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.wad")).constData(), 0600), 0);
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
        { "Plain.wad", "Plain.wad" },
        { "plain.WAD", "Plain.wad" },
        { "link.wad", "link.wad" },
        { "b.wad", "b.wad" }, // exact match first
        { "B.wad", "B.wad" },
        { "b.WAD", "B.wad" },           // of two other-case matches, the one that sorts first
        { "engine.exe", "ENGINE.EXE" }, // past a folder of the exact name
        { "Engine.exe", "ENGINE.EXE" },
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
        EXPECT_EQ(files.findFile(folder(), c.name), expected) << c.name;
        names << c.name;
        expectedAll.push_back(expected);
    }
    // All at once, as the slot list asks: each answer as when asked alone.
    const std::vector<std::optional<QString>> foundAll = files.findFiles(folder(), names);
    ASSERT_EQ(foundAll.size(), expectedAll.size());
    for (std::size_t i = 0; i < foundAll.size(); ++i)
        EXPECT_EQ(foundAll[i], expectedAll[i]) << names[qsizetype(i)].toStdString();
    EXPECT_EQ(files.findFiles(folder() + "/missing", { "Plain.wad", "b.WAD" }),
        std::vector<std::optional<QString>>(2, std::nullopt));
}

TEST_F(LocalFiles, KeepsTheFolderTextAsWritten)
{
    EXPECT_EQ(files.findFile(folder() + "/", "PLAIN.wad"), QString(folder() + "/Plain.wad"));
    EXPECT_EQ(files.findFile(folder() + "//", "Plain.wad"), QString(folder() + "//Plain.wad"));
    EXPECT_EQ(files.findFile(folder() + "/folder.wad/..", "Plain.wad"),
        QString(folder() + "/folder.wad/../Plain.wad"));
}

TEST_F(LocalFiles, ListsMatchingFilesSortedRegardlessOfCase)
{
    EXPECT_EQ(files.listFiles(folder(), "*.wad"),
        QStringList({ "a.wad", "B.wad", "b.wad", "c.WAD", "link.wad", "Plain.wad", "UPPER.WAD" }));

    struct Case {
        const char* pattern;
        QStringList names;
    };
    const Case cases[] = {
        { "*.DEH", { "patch.deh" } },
        { "*.lmp", { "demo.lmp" } },
        { "*.?mp", { "demo.lmp" } },
        { "*.exe", { "ENGINE.EXE" } },
        { "*.zip", {} },
        { "*",
            { "a.wad", "B.wad", "b.wad", "c.WAD", "demo.lmp", "ENGINE.EXE", "link.wad", "notes.txt",
                "patch.deh", "Plain.wad", "UPPER.WAD", "x.wad.bak" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.listFiles(folder(), c.pattern), c.names) << c.pattern;
}

// Beyond ASCII, and past a long common beginning of the names.
TEST_F(LocalFiles, SortsAndMatchesNamesOfAnyLetters)
{
    ASSERT_TRUE(QDir(folder()).mkdir("more"));
    for (const char* name : { "zeta.wad", "\u00c9lan.wad", "\u00e9lan.WAD", "\u00c4rger.wad",
             "longname-b.wad", "LONGNAME-a.wad", "longname-a.wad", "\u00c4rger.deh" })
        write(QString("more/") + name);
    const QString more = path("more");

    EXPECT_EQ(files.listFiles(more, "*.WAD"),
        QStringList({ "LONGNAME-a.wad", "longname-a.wad", "longname-b.wad", "zeta.wad", "\u00c4rger.wad",
            "\u00c9lan.wad", "\u00e9lan.WAD" }));
    EXPECT_EQ(files.findFile(more, QString("\u00e4RGER.WAD")), QString(more + "/\u00c4rger.wad"));
    EXPECT_EQ(files.findFile(more, QString("\u00c9LAN.wad")), QString(more + "/\u00c9lan.wad"));
}

TEST_F(LocalFiles, TheEmptyFolderIsTheCurrentFolder)
{
    CurrentFolderGuard inside(folder());
    EXPECT_EQ(files.currentFolder(), QDir(folder()).canonicalPath());
    EXPECT_EQ(files.findFile("", "PLAIN.wad"), QString("Plain.wad"));
    EXPECT_EQ(files.findFile("", "link.wad"), QString("link.wad"));
    EXPECT_EQ(files.findFile("", "folder.wad"), std::nullopt);
    EXPECT_EQ(files.listFiles("", "*.deh"), QStringList({ "patch.deh" }));
}

// The engine is not found in a game folder removed while the window is open; the message
// that says so still names the folder.
TEST_F(LocalFiles, ARemovedCurrentFolderKeepsThePathItWasLastSeenUnder)
{
    ASSERT_TRUE(QDir(folder()).mkdir("gone"));
    const QString gone = QDir(path("gone")).canonicalPath();
    CurrentFolderGuard inside(gone);
    EXPECT_EQ(files.currentFolder(), gone);
    ASSERT_TRUE(QDir().rmdir(gone));
    EXPECT_EQ(files.currentFolder(), gone);
    EXPECT_EQ(files.findFile("", "quarn.exe"), std::nullopt);
}

// Running as root, permissions stop nothing: a folder that is not there, or a file taken
// for a folder, is what a listing cannot read.
TEST_F(LocalFiles, AnUnreadableFolderGivesNothing)
{
    for (const QString& bad : { path("no such folder"), path("notes.txt"), path("dangling.wad") }) {
        EXPECT_EQ(files.findFile(bad, "Plain.wad"), std::nullopt) << bad.toStdString();
        EXPECT_EQ(files.listFiles(bad, "*.wad"), std::nullopt) << bad.toStdString();
    }
    // An empty folder is listed, and is empty.
    EXPECT_EQ(files.listFiles(path("folder.wad"), "*.wad"), QStringList());
}

} // namespace
} // namespace quarn::platform
