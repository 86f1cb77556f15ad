/*
 * Checks enterFolder on a real temporary tree, looking at two things: the FolderEntry it returns
 * and the current folder it leaves behind. A successful call moves the process into the folder; a
 * failed one must leave the current folder where it was. As the current folder belongs to the
 * whole process, a CurrentFolderGuard puts the starting point in place before enterFolder is
 * called.
 */
#include "platform/files/game_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/current_folder_guard.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::CurrentFolderGuard;

// The game folder named on the command line: what is entered, and what is refused and why.
TEST(GameFolder, EntersFoldersAndTellsWhyOthersAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Canonical because the temporary folder may itself be reached through a link, and the results
    // are compared as canonical paths.
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath(u"games/doom two"_s));
    QFile file(root + u"/games/notes.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(root + u"/games/doom two"_s, root + u"/linked"_s));
    ASSERT_TRUE(QFile::link(root + u"/games/notes.txt"_s, root + u"/linked-file"_s));
    ASSERT_TRUE(QFile::link(root + u"/nowhere"_s, root + u"/dangling"_s));

    struct Case {
        const char* name;
        QString folder; // relative ones are taken from root
        FolderEntry entry;
        QString currentAfter; // the current folder afterwards
    };
    // NotAFolder is for a path that exists but leads to a file; games/notes.txt/x leads to
    // nothing, so it counts as Missing, as does the empty text.
    const Case cases[] = {
        { "absolute", root + u"/games/doom two"_s, FolderEntry::Entered, root + u"/games/doom two"_s },
        { "relative", u"games"_s, FolderEntry::Entered, root + u"/games"_s },
        { "with a trailing slash", u"games/doom two/"_s, FolderEntry::Entered, root + u"/games/doom two"_s },
        { "the current one", u"."_s, FolderEntry::Entered, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a link to a folder", u"linked"_s, FolderEntry::Entered, root + u"/games/doom two"_s },
#endif
        { "missing", u"games/doom three"_s, FolderEntry::Missing, root },
        { "empty", u""_s, FolderEntry::Missing, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a dangling link", u"dangling"_s, FolderEntry::Missing, root },
#endif
        { "a file", u"games/notes.txt"_s, FolderEntry::NotAFolder, root },
#ifndef Q_OS_WIN // QFile::link makes a shortcut file on Windows, not a link
        { "a link to a file", u"linked-file"_s, FolderEntry::NotAFolder, root },
#endif
        { "under a file", u"games/notes.txt/x"_s, FolderEntry::Missing, root },
    };
    for (const Case& c : cases) {
        // Set anew for each case: after entering games, the relative games/doom two/ would
        // otherwise be looked for in games/games.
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
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"locked"_s));
    const QString locked = dir.filePath(u"locked"_s);
    // On Unix, entering a folder takes the execute right, so read alone keeps the owner out.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    CurrentFolderGuard inside(dir.path());
    EXPECT_EQ(enterFolder(locked), FolderEntry::Refused);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
    // The rights come back before dir goes out of scope and removes the tree.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace quarn::platform
