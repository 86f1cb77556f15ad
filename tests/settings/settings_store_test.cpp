#include "settings/settings_store.h"
#include "store_files.h"
#include "support/fake_user_account.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using quarn::settings::SettingsStore;
using quarn::settings::StoreEntry;
using namespace quarn::settings::testing;

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("Velmarun.ini"));
    SettingsStore m_store { m_file };
};

TEST_F(SettingsStoreTest, ReadGivesTheDefaultOnlyForAnAbsentKey)
{
    EXPECT_EQ(m_store.read("PWADPATH", "none"), "none") << "no file yet";
    ASSERT_TRUE(m_store.write({ { "PWADPATH", "" }, { "TXT1", "640" } }));
    EXPECT_EQ(m_store.read("PWADPATH", "none"), "") << "a stored empty text stays empty";
    EXPECT_EQ(m_store.read("TXT1", "none"), "640");
    EXPECT_EQ(m_store.read("TXT2", "none"), "none");
}

TEST_F(SettingsStoreTest, FindsKeysRegardlessOfLetterCase)
{
    ASSERT_TRUE(m_store.write({ { "Game", "3" } }));
    EXPECT_EQ(m_store.read("GAME", "-"), "3");
    EXPECT_EQ(m_store.read("game", "-"), "3");

    // A hand-edited file with another spelling is found too.
    writeBytes(m_dir.filePath("edited.ini"), "[Startup]\nsavesettingsonexit=1\n");
    EXPECT_EQ(SettingsStore(m_dir.filePath("edited.ini")).read("SaveSettingsOnExit", "-"), "1");
}

// Editors save UTF-8 with a byte-order mark, and section names in any language: such a
// store is whole, read as it is and rewritten with its other sections kept.
TEST_F(SettingsStoreTest, AUtf8StoreWithAByteOrderMarkAndNonAsciiSectionsIsWhole)
{
    writeBytes(m_file, "\xef\xbb\xbf[Startup]\nGame=3\n[Opti\xc3\xb6nen]\nX=1\n");
    EXPECT_EQ(m_store.read("GAME", "-"), "3");
    ASSERT_TRUE(m_store.write({ { "LEVEL", "2" } }));
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::badCopyOf(m_file)));
    EXPECT_EQ(storedSection(m_file), (QMap<QString, QString> { { "Game", "3" }, { "LEVEL", "2" } }));
    const QString copy = m_dir.filePath("copy.ini");
    ASSERT_TRUE(QFile::copy(m_file, copy));
    EXPECT_EQ(QSettings(copy, QSettings::IniFormat).value(QStringLiteral("Opti\u00f6nen/X")), "1");
}

TEST_F(SettingsStoreTest, AWriteReplacesEverySpellingOfItsKey)
{
    writeBytes(m_file, "[Startup]\nGAME=1\ngame=2\nLEVEL=4\n");
    const QList<StoreEntry> writes[]
        = { { { "Game", "5" } }, { { "game", "6" } }, { { "GAME", "7" }, { "Game", "8" } } };
    const char* const spellings[] = { "Game", "game", "Game" };
    const char* const values[] = { "5", "6", "8" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m_store.write(writes[i]));
        const QMap<QString, QString> section = storedSection(m_file);
        EXPECT_EQ(section.size(), 2) << "one spelling of GAME beside LEVEL";
        EXPECT_EQ(section.value(spellings[i], "absent"), values[i]);
        EXPECT_EQ(m_store.read("GAME", "-"), values[i]);
    }
}

TEST_F(SettingsStoreTest, EveryTextRoundTripsExactly)
{
    QString longText;
    for (int i = 0; i < 5000; ++i)
        longText += QStringLiteral("ab, c;\"=\\ä ");
    const QString texts[] = {
        "",
        " leading",
        "trailing ",
        "  both  ",
        "a,b",
        "a, b",
        ",",
        "a;b",
        ";starts like a comment",
        "#hash",
        "say \"hi\"",
        "\"",
        "'single'",
        "a=b",
        "=",
        "@",
        "@lead",
        "@@double",
        "@ByteArray(x)",
        "@Variant(x)",
        "@Invalid()",
        "@Rect(1 2 3 4)",
        "C:\\Games\\WADS",
        "\\\\server\\share\\",
        "\\x41\\n",
        "Grüße, Ærø",
        QString::fromUtf8("日本語"),
        "tab\there",
        "line\nbreak\r\n",
        "\x01"
        "23",
        "[Startup]",
        "/folder/with blanks/",
        longText,
    };
    QList<StoreEntry> entries;
    for (const QString& text : texts)
        entries.append({ QStringLiteral("K%1").arg(entries.size()), text });
    ASSERT_TRUE(m_store.write(entries));

    const SettingsStore again(m_file);
    for (const auto& [key, text] : entries) {
        SCOPED_TRACE(key.toStdString() + " = \"" + text.left(40).toStdString() + "\"");
        EXPECT_EQ(again.read(key, "absent"), text);
    }
}

TEST_F(SettingsStoreTest, AHandEditedListComesBackJoinedByCommasAndIsKeptSo)
{
    writeBytes(m_file, "[Startup]\nPWADPATH=/a,/b, /c\n");
    EXPECT_EQ(m_store.read("PWADPATH", "-"), "/a,/b,/c");
    ASSERT_TRUE(m_store.write({ { "TXT1", "1" } }));
    EXPECT_EQ(storedSection(m_file).value("PWADPATH"), "/a,/b,/c");
}

TEST_F(SettingsStoreTest, AWriteKeepsTheKeysItDoesNotName)
{
    writeBytes(m_file, "[General]\nother=kept\n[Startup]\nPWADUSE=3\nTXT1=320\n");
    ASSERT_TRUE(m_store.write({ { "TXT1", "640" } }));
    EXPECT_EQ(m_store.read("PWADUSE", "-"), "3");
    EXPECT_EQ(m_store.read("TXT1", "-"), "640");
    EXPECT_EQ(QSettings(m_file, QSettings::IniFormat).value("other").toString(), "kept");
}

// Qt trusts its in-process cache of an INI file while size and millisecond time stay the
// same, so every write moves the store's time forward, even past a time from a skewed
// clock; a rewrite of the same size right after a read is then seen at once.
TEST_F(SettingsStoreTest, EveryWriteMovesTheStoresTimeForward)
{
    ASSERT_TRUE(m_store.write({ { "PWAD", "0" } }));
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(m_store.read("PWAD", "-"), "0");

    for (const char* text : { "1", "0" }) {
        const QDateTime before = QFileInfo(m_file).lastModified();
        ASSERT_TRUE(m_store.write({ { "PWAD", text } }));
        EXPECT_GT(QFileInfo(m_file).lastModified(), before);
        EXPECT_EQ(m_store.read("PWAD", "-"), text);
    }
}

TEST_F(SettingsStoreTest, ABadlyFormedStoreIsReadForWhatItGivesAndKeptAsBad)
{
    const QByteArray bad = "[Startup\nTXT1=800\n";
    writeBytes(m_file, bad);
    // The startup reads first; Qt reports the bad form only to the first reader.
    EXPECT_EQ(m_store.read("TXT1", "-"), "800");
    const QString badCopy = SettingsStore::badCopyOf(m_file);
    EXPECT_EQ(badCopy, m_dir.filePath("Velmarun.ini.bad"));

    ASSERT_TRUE(m_store.write({ { "Game", "2" } }));
    EXPECT_EQ(readBytes(badCopy), bad);
    EXPECT_EQ(m_store.read("GAME", "-"), "2");
    EXPECT_EQ(m_store.read("TXT1", "-"), "800");

    // The store is well formed now: later writes leave the kept copy alone.
    ASSERT_TRUE(m_store.write({ { "Game", "3" } }));
    EXPECT_EQ(readBytes(badCopy), bad);
}

TEST_F(SettingsStoreTest, AWellFormedStoreGetsNoBadCopyAndNoLeftovers)
{
    ASSERT_TRUE(m_store.write({ { "Game", "1" } }));
    ASSERT_TRUE(m_store.write({ { "Game", "2" } }));
    EXPECT_EQ(folderEntries(m_dir.path()), QStringList({ "Velmarun.ini" }));
}

TEST_F(SettingsStoreTest, AStoreKeptAsALinkStaysALink)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a link made by QFile::link on Windows is a shortcut file, not a link the system follows";
#endif
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("dotfiles"));
    const QString target = m_dir.filePath("dotfiles/velmarun.ini");
    writeBytes(target, "[Startup]\nTXT1=320\n");
    ASSERT_TRUE(QFile::link(target, m_file));

    ASSERT_TRUE(m_store.write({ { "TXT1", "640" } }));
    EXPECT_TRUE(QFileInfo(m_file).isSymLink());
    EXPECT_EQ(storedSection(target).value("TXT1"), "640");
}

#ifdef Q_OS_UNIX
// A save replaces the store with a new file of the same mode. Root may replace even a store
// that its owner may not write, and must not make it writable on the way.
TEST_F(SettingsStoreTest, AWriteKeepsTheStoresMode)
{
    for (const mode_t mode : { 0600, 0640, 0604, 0660, 0444, 0404, 0400 }) {
        SCOPED_TRACE(mode);
        writeBytes(m_file, "[Startup]\nTXT1=320\n");
        ASSERT_EQ(::chmod(QFile::encodeName(m_file).constData(), mode), 0);
        const bool written = bool(m_store.write({ { "TXT1", "640" } }));
        if (::geteuid() == 0 || (mode & S_IWUSR) != 0) {
            EXPECT_TRUE(written);
        }
        struct stat status;
        ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        ASSERT_TRUE(QFile::remove(m_file));
    }
}
#endif

TEST(SettingsStoreLocation, IsVelmarunIniInTheUsersConfigFolder)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the user's store is the registry on Windows";
#else
    // Only the path is computed; nothing is read or written there.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/some/config");
    EXPECT_EQ(SettingsStore::defaultIniFile(), "/some/config/Velmarun.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultIniFile(), QDir::homePath() + "/.config/Velmarun.ini");
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
#endif
}

// With HOME unset the store lives in the home folder the password database gives; an
// account with no home at all has no store: it reads the defaults and refuses a save.
TEST(SettingsStoreLocation, WithoutHomeIsInTheAccountsHomeOrNowhere)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    quarn::test::FakeUserAccount account;
    account.setDatabaseHome(QFile::encodeName(home.path()));
    const QString ini = SettingsStore::defaultIniFile(account);
    EXPECT_EQ(ini, home.path() + "/.config/Velmarun.ini");
    SettingsStore store(ini);
    ASSERT_TRUE(store.write({ { "Game", "2" } }));
    EXPECT_EQ(
        storedSection(home.filePath(".config/Velmarun.ini")), (QMap<QString, QString> { { "Game", "2" } }));

    account.setDatabaseHome(std::nullopt);
    EXPECT_EQ(SettingsStore::defaultIniFile(account), QString());
    SettingsStore none(SettingsStore::defaultIniFile(account));
    EXPECT_EQ(none.read("GAME", "-"), "-");
    EXPECT_FALSE(none.write({ { "Game", "2" } }));
}

#ifdef Q_OS_UNIX
// Sets an environment variable for the life of the guard.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QByteArray& value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// A configuration folder whose name is not valid UTF-8 cannot be named through a QString;
// its re-encoded name is another folder, which must be neither read nor made.
TEST(SettingsStoreLocation, AConfigFolderNamedInNonUtf8GivesNoStore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray folder = base + "/cfg\xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    {
        EnvironmentGuard config("XDG_CONFIG_HOME", folder);
        EXPECT_EQ(SettingsStore::defaultIniFile(), QString());
        SettingsStore store;
        EXPECT_EQ(store.read("GAME", "-"), "-");
        EXPECT_FALSE(store.write({ { "Game", "2" } }));
    }
    {
        EnvironmentGuard config("XDG_CONFIG_HOME", "relative");
        EnvironmentGuard home("HOME", base + "/home\xfe");
        EXPECT_EQ(SettingsStore::defaultIniFile(), QString());
    }
    // The name the folder's would be re-encoded into.
    EXPECT_NE(::access(QByteArray(base + "/cfg\xef\xbf\xbd").constData(), F_OK), 0);
}
#endif

} // namespace
