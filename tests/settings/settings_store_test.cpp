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

using namespace Qt::StringLiterals;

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
    EXPECT_EQ(m_store.read(u"PWADPATH"_s, u"none"_s), u"none"_s) << "no file yet";
    ASSERT_TRUE(m_store.write({ { u"PWADPATH"_s, u""_s }, { u"TXT1"_s, u"640"_s } }));
    EXPECT_EQ(m_store.read(u"PWADPATH"_s, u"none"_s), u""_s) << "a stored empty text stays empty";
    EXPECT_EQ(m_store.read(u"TXT1"_s, u"none"_s), u"640"_s);
    EXPECT_EQ(m_store.read(u"TXT2"_s, u"none"_s), u"none"_s);
}

TEST_F(SettingsStoreTest, FindsKeysRegardlessOfLetterCase)
{
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"3"_s } }));
    EXPECT_EQ(m_store.read(u"GAME"_s, u"-"_s), u"3"_s);
    EXPECT_EQ(m_store.read(u"game"_s, u"-"_s), u"3"_s);

    // A hand-edited file with another spelling is found too.
    writeBytes(m_dir.filePath(u"edited.ini"_s), "[Startup]\nsavesettingsonexit=1\n");
    EXPECT_EQ(SettingsStore(m_dir.filePath(u"edited.ini"_s)).read(u"SaveSettingsOnExit"_s, u"-"_s), u"1"_s);
}

// Editors save UTF-8 with a byte-order mark, and section names in any language: such a
// store is whole, read as it is and rewritten with its other sections kept.
TEST_F(SettingsStoreTest, AUtf8StoreWithAByteOrderMarkAndNonAsciiSectionsIsWhole)
{
    writeBytes(m_file, "\xef\xbb\xbf[Startup]\nGame=3\n[Opti\xc3\xb6nen]\nX=1\n");
    EXPECT_EQ(m_store.read(u"GAME"_s, u"-"_s), u"3"_s);
    ASSERT_TRUE(m_store.write({ { u"LEVEL"_s, u"2"_s } }));
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::badCopyOf(m_file)));
    EXPECT_EQ(
        storedSection(m_file), (QMap<QString, QString> { { u"Game"_s, u"3"_s }, { u"LEVEL"_s, u"2"_s } }));
    const QString copy = m_dir.filePath(u"copy.ini"_s);
    ASSERT_TRUE(QFile::copy(m_file, copy));
    EXPECT_EQ(QSettings(copy, QSettings::IniFormat).value(QStringLiteral("Opti\u00f6nen/X")), u"1"_s);
}

TEST_F(SettingsStoreTest, AWriteReplacesEverySpellingOfItsKey)
{
    writeBytes(m_file, "[Startup]\nGAME=1\ngame=2\nLEVEL=4\n");
    const QList<StoreEntry> writes[] = { { { u"Game"_s, u"5"_s } }, { { u"game"_s, u"6"_s } },
        { { u"GAME"_s, u"7"_s }, { u"Game"_s, u"8"_s } } };
    const QString spellings[] = { u"Game"_s, u"game"_s, u"Game"_s };
    const QString values[] = { u"5"_s, u"6"_s, u"8"_s };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m_store.write(writes[i]));
        const QMap<QString, QString> section = storedSection(m_file);
        EXPECT_EQ(section.size(), 2) << "one spelling of GAME beside LEVEL";
        EXPECT_EQ(section.value(spellings[i], u"absent"_s), values[i]);
        EXPECT_EQ(m_store.read(u"GAME"_s, u"-"_s), values[i]);
    }
}

TEST_F(SettingsStoreTest, EveryTextRoundTripsExactly)
{
    QString longText;
    for (int i = 0; i < 5000; ++i)
        longText += QStringLiteral("ab, c;\"=\\ä ");
    const QString texts[] = {
        u""_s,
        u" leading"_s,
        u"trailing "_s,
        u"  both  "_s,
        u"a,b"_s,
        u"a, b"_s,
        u","_s,
        u"a;b"_s,
        u";starts like a comment"_s,
        u"#hash"_s,
        u"say \"hi\""_s,
        u"\""_s,
        u"'single'"_s,
        u"a=b"_s,
        u"="_s,
        u"@"_s,
        u"@lead"_s,
        u"@@double"_s,
        u"@ByteArray(x)"_s,
        u"@Variant(x)"_s,
        u"@Invalid()"_s,
        u"@Rect(1 2 3 4)"_s,
        u"C:\\Games\\WADS"_s,
        u"\\\\server\\share\\"_s,
        u"\\x41\\n"_s,
        u"Grüße, Ærø"_s,
        QString::fromUtf8("日本語"),
        u"tab\there"_s,
        u"line\nbreak\r\n"_s,
        u"\x01"
        "23"_s,
        u"[Startup]"_s,
        u"/folder/with blanks/"_s,
        longText,
    };
    QList<StoreEntry> entries;
    for (const QString& text : texts)
        entries.append({ QStringLiteral("K%1").arg(entries.size()), text });
    ASSERT_TRUE(m_store.write(entries));

    const SettingsStore again(m_file);
    for (const auto& [key, text] : entries) {
        SCOPED_TRACE(key.toStdString() + " = \"" + text.left(40).toStdString() + "\"");
        EXPECT_EQ(again.read(key, u"absent"_s), text);
    }
}

// Found by the fuzzer: a header cut short by ";" ("[" alone) and a key line whose bytes
// begin like a UTF-16 byte-order mark. Kept as they were at the file's start, they would
// make the new store one past using; the save drops them instead.
TEST_F(SettingsStoreTest, KeptLinesNeverMakeTheNewStoreUnusable)
{
    writeBytes(m_file, "[;Strtup]\n\xfe\xffxX=2\n");
    ASSERT_TRUE(m_store.write({ { u"PWAD"_s, u"1"_s } }));
    EXPECT_EQ(SettingsStore(m_file).read(u"PWAD"_s, u"-"_s), u"1"_s);
}

TEST_F(SettingsStoreTest, AHandEditedListComesBackJoinedByCommasAndIsKeptSo)
{
    writeBytes(m_file, "[Startup]\nPWADPATH=/a,/b, /c\n");
    EXPECT_EQ(m_store.read(u"PWADPATH"_s, u"-"_s), u"/a,/b,/c"_s);
    ASSERT_TRUE(m_store.write({ { u"TXT1"_s, u"1"_s } }));
    EXPECT_EQ(storedSection(m_file).value(u"PWADPATH"_s), u"/a,/b,/c"_s);
}

TEST_F(SettingsStoreTest, AWriteKeepsTheKeysItDoesNotName)
{
    writeBytes(m_file, "[General]\nother=kept\n[Startup]\nPWADUSE=3\nTXT1=320\n");
    ASSERT_TRUE(m_store.write({ { u"TXT1"_s, u"640"_s } }));
    EXPECT_EQ(m_store.read(u"PWADUSE"_s, u"-"_s), u"3"_s);
    EXPECT_EQ(m_store.read(u"TXT1"_s, u"-"_s), u"640"_s);
    EXPECT_EQ(QSettings(m_file, QSettings::IniFormat).value(u"other"_s).toString(), u"kept"_s);
}

// A rewrite of the same size right after a read, under a time from a skewed clock, is
// seen at once: what the store reads never hangs on the file's time.
TEST_F(SettingsStoreTest, EveryWriteIsReadAtOnceWhateverTheStoresTime)
{
    ASSERT_TRUE(m_store.write({ { u"PWAD"_s, u"0"_s } }));
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(m_store.read(u"PWAD"_s, u"-"_s), u"0"_s);

    for (const QString& text : { u"1"_s, u"0"_s }) {
        ASSERT_TRUE(m_store.write({ { u"PWAD"_s, text } }));
        EXPECT_EQ(m_store.read(u"PWAD"_s, u"-"_s), text);
        EXPECT_EQ(SettingsStore(m_file).read(u"PWAD"_s, u"-"_s), text);
    }
}

TEST_F(SettingsStoreTest, ABadlyFormedStoreIsReadForWhatItGivesAndKeptAsBad)
{
    const QByteArray bad = "[Startup\nTXT1=800\n";
    writeBytes(m_file, bad);
    // The startup reads first; Qt reports the bad form only to the first reader.
    EXPECT_EQ(m_store.read(u"TXT1"_s, u"-"_s), u"800"_s);
    const QString badCopy = SettingsStore::badCopyOf(m_file);
    EXPECT_EQ(badCopy, m_dir.filePath(u"Velmarun.ini.bad"_s));

    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"2"_s } }));
    EXPECT_EQ(readBytes(badCopy), bad);
    EXPECT_EQ(m_store.read(u"GAME"_s, u"-"_s), u"2"_s);
    EXPECT_EQ(m_store.read(u"TXT1"_s, u"-"_s), u"800"_s);

    // The store is well formed now: later writes leave the kept copy alone.
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"3"_s } }));
    EXPECT_EQ(readBytes(badCopy), bad);
}

TEST_F(SettingsStoreTest, AWellFormedStoreGetsNoBadCopyAndNoLeftovers)
{
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"1"_s } }));
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"2"_s } }));
    EXPECT_EQ(folderEntries(m_dir.path()), QStringList({ u"Velmarun.ini"_s }));
}

TEST_F(SettingsStoreTest, AStoreKeptAsALinkStaysALink)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a link made by QFile::link on Windows is a shortcut file, not a link the system follows";
#endif
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"dotfiles"_s));
    const QString target = m_dir.filePath(u"dotfiles/velmarun.ini"_s);
    writeBytes(target, "[Startup]\nTXT1=320\n");
    ASSERT_TRUE(QFile::link(target, m_file));

    ASSERT_TRUE(m_store.write({ { u"TXT1"_s, u"640"_s } }));
    EXPECT_TRUE(QFileInfo(m_file).isSymLink());
    EXPECT_EQ(storedSection(target).value(u"TXT1"_s), u"640"_s);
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
        const bool written = bool(m_store.write({ { u"TXT1"_s, u"640"_s } }));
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
    EXPECT_EQ(SettingsStore::defaultIniFile(), u"/some/config/Velmarun.ini"_s);
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultIniFile(), QDir::homePath() + u"/.config/Velmarun.ini"_s);
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
#endif
}

// With HOME unset the store lives in the home folder the password database gives; an
// account with no home at all has no store: it reads the defaults and refuses a save.
TEST(SettingsStoreLocation, WithoutHomeIsInTheAccountsHomeOrNowhere)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the user's store is the registry on Windows, and HOME names no store there";
#endif
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    quarn::test::FakeUserAccount account;
    account.setDatabaseHome(QFile::encodeName(home.path()));
    const QString ini = SettingsStore::defaultIniFile(account);
    EXPECT_EQ(ini, home.path() + u"/.config/Velmarun.ini"_s);
    SettingsStore store(ini);
    ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s } }));
    EXPECT_EQ(storedSection(home.filePath(u".config/Velmarun.ini"_s)),
        (QMap<QString, QString> { { u"Game"_s, u"2"_s } }));

    account.setDatabaseHome(std::nullopt);
    EXPECT_EQ(SettingsStore::defaultIniFile(account), QString());
    SettingsStore none(SettingsStore::defaultIniFile(account));
    EXPECT_EQ(none.read(u"GAME"_s, u"-"_s), u"-"_s);
    EXPECT_FALSE(none.write({ { u"Game"_s, u"2"_s } }));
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
        EXPECT_EQ(store.read(u"GAME"_s, u"-"_s), u"-"_s);
        EXPECT_FALSE(store.write({ { u"Game"_s, u"2"_s } }));
    }
    {
        EnvironmentGuard config("XDG_CONFIG_HOME", "relative");
        EnvironmentGuard home("HOME", base + "/home\xfe");
        EXPECT_EQ(SettingsStore::defaultIniFile(), QString());
    }
    // The name the folder's would be re-encoded into.
    EXPECT_NE(::access(QByteArray(base + "/cfg\xef\xbf\xbd").constData(), F_OK), 0);
    // QTemporaryDir cannot remove a name it cannot decode, and would leave it in /tmp.
    EXPECT_EQ(::rmdir(folder.constData()), 0);
}
#endif

} // namespace
