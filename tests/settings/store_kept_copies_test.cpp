// The copies a save keeps of badly formed stores: each one under a name of its own, so that
// a second damaged store does not take the place of the first one's copy, a few at most;
// and a copy that cannot be kept refuses the save with the system's reason.

#include "settings/settings_store.h"
#include "store_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using testing::folderEntries;
using testing::readBytes;
using testing::writeBytes;

QByteArray damaged(int number) { return "[Startup\nTXT1=" + QByteArray::number(number) + "\n"; }

class KeptCopies : public ::testing::Test {
protected:
    // Writes the nth damaged store and saves over it.
    void saveOverDamaged(int number)
    {
        writeBytes(m_ini, damaged(number));
        SettingsStore store(m_ini);
        ASSERT_TRUE(store.write({ { u"Game"_s, QString::number(number) } }));
    }

    QTemporaryDir m_dir;
    QString m_ini = m_dir.filePath(u"Velmarun.ini"_s);
};

TEST_F(KeptCopies, EachDamagedStoreKeepsACopyOfItsOwn)
{
    for (int number = 1; number <= 3; ++number)
        saveOverDamaged(number);
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad"_s)), damaged(1));
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad.2"_s)), damaged(2));
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad.3"_s)), damaged(3));
    EXPECT_EQ(SettingsStore(m_ini).read(u"TXT1"_s, u"-"_s), u"3"_s);
}

// Five at most: once every name is taken, the newest copy replaces the fifth.
TEST_F(KeptCopies, KeepFiveAtMost)
{
    for (int number = 1; number <= 7; ++number)
        saveOverDamaged(number);
    EXPECT_EQ(folderEntries(m_dir.path()),
        QStringList({ u"Velmarun.ini"_s, u"Velmarun.ini.bad"_s, u"Velmarun.ini.bad.2"_s,
            u"Velmarun.ini.bad.3"_s, u"Velmarun.ini.bad.4"_s, u"Velmarun.ini.bad.5"_s }));
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad"_s)), damaged(1));
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad.4"_s)), damaged(4));
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad.5"_s)), damaged(7));
}

// A folder under the first name is something to keep as it is: the copy takes the next.
TEST_F(KeptCopies, AFolderUnderTheFirstNameIsLeftAlone)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"Velmarun.ini.bad"_s));
    saveOverDamaged(1);
    EXPECT_TRUE(QFileInfo(m_dir.filePath(u"Velmarun.ini.bad"_s)).isDir());
    EXPECT_EQ(readBytes(m_dir.filePath(u"Velmarun.ini.bad.2"_s)), damaged(1));
}

#ifdef Q_OS_UNIX
// Folders under every name: the copy has nowhere to go, and the save says why.
TEST_F(KeptCopies, NoNameForTheCopyRefusesTheSaveWithTheReason)
{
    for (int number = 1; number <= 5; ++number)
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(SettingsStore::badCopyOf(u"Velmarun.ini"_s, number)));
    writeBytes(m_ini, damaged(1));
    SettingsStore store(m_ini);
    const WriteResult written = store.write({ { u"Game"_s, u"2"_s } });
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, u"Is a directory"_s);
    EXPECT_EQ(readBytes(m_ini), damaged(1));
    EXPECT_EQ(folderEntries(m_dir.path()).size(), 6) << "a temporary file was left behind";
}
#endif

} // namespace
} // namespace quarn::settings
