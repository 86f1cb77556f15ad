#include "platform/game_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quarn::platform {
namespace {

using quarn::test::CurrentFolderGuard;

// The game folder named on the command line: what is entered, and what is refused and why.
TEST(GameFolder, EntersFoldersAndTellsWhyOthersAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath("games/doom two"));
    QFile file(root + "/games/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(root + "/games/doom two", root + "/linked"));
    ASSERT_TRUE(QFile::link(root + "/games/notes.txt", root + "/linked-file"));
    ASSERT_TRUE(QFile::link(root + "/nowhere", root + "/dangling"));

    struct Case {
        const char* name;
        QString folder; // relative ones are taken from root
        FolderEntry entry;
        QString currentAfter; // the current folder afterwards
    };
    const Case cases[] = {
        { "absolute", root + "/games/doom two", FolderEntry::Entered, root + "/games/doom two" },
        { "relative", "games", FolderEntry::Entered, root + "/games" },
        { "with a trailing slash", "games/doom two/", FolderEntry::Entered, root + "/games/doom two" },
        { "the current one", ".", FolderEntry::Entered, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a link to a folder", "linked", FolderEntry::Entered, root + "/games/doom two" },
#endif
        { "missing", "games/doom three", FolderEntry::Missing, root },
        { "empty", "", FolderEntry::Missing, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a dangling link", "dangling", FolderEntry::Missing, root },
#endif
        { "a file", "games/notes.txt", FolderEntry::NotAFolder, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a link to a file", "linked-file", FolderEntry::NotAFolder, root },
#endif
        { "under a file", "games/notes.txt/x", FolderEntry::Missing, root },
    };
    for (const Case& c : cases) {
        CurrentFolderGuard inside(root);
        EXPECT_EQ(enterFolder(c.folder), c.entry) << c.name;
        EXPECT_EQ(QDir::current().canonicalPath(), c.currentAfter) << c.name;
    }
}

TEST(GameFolder, AFolderThatMayNotBeEnteredIsRefused)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no permission bit that keeps the owner out of a folder";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "root enters every folder";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    CurrentFolderGuard inside(dir.path());
    EXPECT_EQ(enterFolder(locked), FolderEntry::Refused);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace quarn::platform
