// Names whose bytes are not valid UTF-8 ("caf\xe9.wad", written by a Latin-1 system). A
// QString cannot hold them, so a list that showed one would hand the engine a name that
// does not exist; they are left out, and a current folder with such a name still works.

#include "platform/drives/drives.h"
#include "platform/files/files.h"
#include "platform/files/game_folder.h"

#include "support/byte_named_folder.h"
#include "support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::ByteCurrentFolderGuard;
using quarn::test::makeFile;
using quarn::test::makeFolder;

class NonUtf8Names : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { test::removeContents(rootBytes()); }

    QString root() const { return m_dir.path(); }
    std::string rootBytes() const { return QFile::encodeName(m_dir.path()).toStdString(); }

    Files& files = localFiles();
    Drives& drives = localDrives();

private:
    QTemporaryDir m_dir;
};

TEST_F(NonUtf8Names, OnlyNamesThatTravelUnchangedAreListed)
{
    const std::string at = rootBytes() + "/";
    for (const char* name : { "caf\xe9.wad", "\xff\xfe.wad", "ok.wad", "caf\xc3\xa9.wad",
             "odd\xef\xbf\xbd.wad", "overlong\xc0\xaf.wad", "surrogate\xed\xa0\x80.wad" })
        makeFile(at + name);
    for (const char* name : { "maps", "jeux\xe9", "odd\xef\xbf\xbd" })
        makeFolder(at + name);

    // "café" and a name that really holds U+FFFD are valid UTF-8 and stay.
    EXPECT_EQ(files.listFiles(root(), u"*.wad"_s),
        QStringList(
            { QString::fromUtf8("caf\xc3\xa9.wad"), QString::fromUtf8("odd\xef\xbf\xbd.wad"), u"ok.wad"_s }));
    EXPECT_EQ(drives.subfolders(root()), QStringList({ u"maps"_s, QString::fromUtf8("odd\xef\xbf\xbd") }));
    // What the lists offer opens.
    EXPECT_EQ(files.findFile(root(), QString::fromUtf8("CAF\xc3\x89.WAD")),
        root() + QString::fromUtf8("/caf\xc3\xa9.wad"));
    EXPECT_EQ(files.findFile(root(), QString::fromUtf8("odd\xef\xbf\xbd.wad")),
        root() + QString::fromUtf8("/odd\xef\xbf\xbd.wad"));
    EXPECT_TRUE(drives.canList(root() + QString::fromUtf8("/odd\xef\xbf\xbd")));
}

TEST_F(NonUtf8Names, ACurrentFolderWhoseNameIsNotUtf8IsListedAndSearchedAsIs)
{
    const std::string game = rootBytes() + "/jeux\xe9";
    makeFolder(game);
    for (const char* name : { "Doom2.wad", "a.wad", "quarn.exe", "caf\xe9.wad" })
        makeFile(game + "/" + name);
    makeFolder(game + "/maps");
    ByteCurrentFolderGuard inside(game);

    // Its path cannot be told as text, so "." stands for it.
    const QString here = files.currentFolder();
    EXPECT_EQ(here, u"."_s);
    EXPECT_EQ(files.listFiles(here, u"*.wad"_s), QStringList({ u"a.wad"_s, u"Doom2.wad"_s }));
    EXPECT_EQ(files.findFile(QString(), u"doom2.wad"_s), u"Doom2.wad"_s);
    EXPECT_EQ(files.findFile(QString(), u"quarn.exe"_s), u"quarn.exe"_s);

    const QString folder = drives.currentFolderOf(drives.currentDrive()).value_or(u"(none)"_s);
    EXPECT_EQ(folder, u"."_s);
    EXPECT_TRUE(drives.canList(folder));
    EXPECT_EQ(drives.subfolders(folder), QStringList({ u"maps"_s }));
}

// A game folder given as the program's argument: entered by the bytes of argv, as their
// text form holds a replacement character where the byte was.
TEST_F(NonUtf8Names, AFolderArgumentIsEnteredByItsBytes)
{
    const std::string game = rootBytes() + "/jeux\xe9";
    makeFolder(game);
    makeFile(rootBytes() + "/caf\xe9.wad");
    ByteCurrentFolderGuard restored(rootBytes());

    EXPECT_EQ(enterFolder(QString::fromLocal8Bit(game)), FolderEntry::Missing);
    EXPECT_EQ(enterFolderNamed("caf\xe9.wad"), FolderEntry::NotAFolder);
    EXPECT_EQ(enterFolderNamed("jeux\xe9\xe9"), FolderEntry::Missing);
    EXPECT_EQ(test::currentFolderBytes(), rootBytes());
    EXPECT_EQ(enterFolderNamed(QByteArray::fromStdString(game)), FolderEntry::Entered);
    EXPECT_EQ(test::currentFolderBytes(), game);
}

} // namespace
} // namespace quarn::platform
