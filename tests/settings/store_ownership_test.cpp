// A store in a folder other users may write to (a shared sticky folder as XDG_CONFIG_HOME):
// a link or a store file another user planted is neither followed nor replaced, while the
// user's own links and the administrator's work as ever; and the folders a save creates
// are open to the user alone, whatever the umask.

#include "settings/settings_store.h"
#include "store_files.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

#ifdef Q_OS_UNIX
using testing::readBytes;
using testing::writeBytes;

// A file of the user's that a planted link leads to.
const QByteArray kNotes = "[Notes]\nday=1\n";

// Another account's user id, one no account on the machine has.
constexpr uid_t kNeighbour = 42424;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

class StoreOwnership : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(::chmod(encoded(m_dir.path()).constData(), 01777), 0);
        writeBytes(m_victim, kNotes);
    }

    // A link at the store's name to the user's file, made by uid.
    void plantLink(uid_t uid)
    {
        ASSERT_EQ(::symlink(encoded(m_victim).constData(), encoded(m_ini).constData()), 0);
        if (::lchown(encoded(m_ini).constData(), uid, uid) != 0)
            GTEST_SKIP() << "giving a link to another user needs the right to change owners";
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QString m_ini = m_dir.filePath(u"Velmarun.ini"_s);
    QString m_victim = m_home.filePath(u"notes.txt"_s);
};

TEST_F(StoreOwnership, ALinkAnotherUserPlantedIsNeitherFollowedNorReplaced)
{
    plantLink(kNeighbour);
    if (HasFatalFailure() || IsSkipped())
        return;
    SettingsStore store(m_ini);
    EXPECT_EQ(store.read(u"GAME"_s, u"-"_s), u"-"_s);
    const WriteResult written = store.write({ { u"Game"_s, u"2"_s } });
    EXPECT_FALSE(written);
    EXPECT_EQ(
        written.reason, m_ini + u" belongs to another user; the launcher neither follows nor replaces it."_s);
    EXPECT_EQ(readBytes(m_victim), kNotes);
    EXPECT_TRUE(QFileInfo(m_ini).isSymLink());
    EXPECT_EQ(testing::folderEntries(m_dir.path()), QStringList({ u"Velmarun.ini"_s }));
}

TEST_F(StoreOwnership, AStoreFileAnotherUserPlantedIsNotReplaced)
{
    writeBytes(m_ini, "[Startup]\nGame=3\n");
    if (::chown(encoded(m_ini).constData(), kNeighbour, kNeighbour) != 0)
        GTEST_SKIP() << "giving a file to another user needs the right to change owners";
    SettingsStore store(m_ini);
    const WriteResult written = store.write({ { u"Game"_s, u"2"_s } });
    EXPECT_FALSE(written);
    EXPECT_EQ(
        written.reason, m_ini + u" belongs to another user; the launcher neither follows nor replaces it."_s);
    EXPECT_EQ(readBytes(m_ini), "[Startup]\nGame=3\n");
}

// The user's own links, and the administrator's, lead the write to their file as before.
TEST_F(StoreOwnership, TheUsersOwnLinkIsFollowed)
{
    for (const uid_t owner : { ::geteuid(), uid_t(0) }) {
        SCOPED_TRACE(owner);
        QFile::remove(m_ini);
        plantLink(owner);
        if (HasFatalFailure() || IsSkipped())
            return;
        SettingsStore store(m_ini);
        ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s } }));
        EXPECT_TRUE(QFileInfo(m_ini).isSymLink());
        EXPECT_EQ(readBytes(m_victim), kNotes + "\n[Startup]\nGame=2\n");
        writeBytes(m_victim, kNotes);
    }
}

class UmaskGuard final {
public:
    explicit UmaskGuard(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~UmaskGuard() { ::umask(m_old); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_old;
};

mode_t modeOf(const QString& path)
{
    struct stat status { };
    return ::stat(encoded(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(StoreFolders, AreOpenToTheUserAloneWhateverTheUmask)
{
    for (const mode_t mask : { mode_t(0), mode_t(022), mode_t(0700) }) {
        SCOPED_TRACE(mask);
        QTemporaryDir dir;
        const QString config = dir.filePath(u"home/.config"_s);
        {
            const UmaskGuard guard(mask);
            SettingsStore store(config + u"/Velmarun.ini"_s);
            ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s } }));
        }
        EXPECT_EQ(modeOf(dir.filePath(u"home"_s)), mode_t(0700));
        EXPECT_EQ(modeOf(config), mode_t(0700));
        EXPECT_EQ(modeOf(config + u"/Velmarun.ini"_s), mode_t(0600));
    }
}

// A folder that is there already keeps its mode: it is the user's to choose.
TEST(StoreFolders, AFolderThatIsThereKeepsItsMode)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    SettingsStore store(dir.filePath(u"Velmarun.ini"_s));
    ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s } }));
    EXPECT_EQ(modeOf(dir.path()), mode_t(0755));
}
#endif

} // namespace
} // namespace quarn::settings
