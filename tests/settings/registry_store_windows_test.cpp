#include "platform/registry.h"
#include "settings/registry_store_windows.h"
#include "settings/settings_store.h"

#include <QSettings>
#include <QUuid>

#include <thread>

#include <gtest/gtest.h>

namespace quarn::settings {
namespace {

namespace registry = platform::registry;

// Each case keeps a store of its own under HKEY_CURRENT_USER\Software\QuarnLauncherTests,
// so cases can run at once; the tests' Wine prefix is a private one.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(registry::keyExists(m_key)); }
    void TearDown() override { EXPECT_TRUE(registry::removeKey(m_key)); }

    // The value names and texts of one section, read past the store.
    QMap<QString, QString> section(const QString& name = QStringLiteral("Startup")) const
    {
        QSettings settings("HKEY_CURRENT_USER\\" + m_key, QSettings::NativeFormat);
        settings.beginGroup(name);
        QMap<QString, QString> values;
        for (const QString& key : settings.childKeys())
            values.insert(key, settings.value(key).toString());
        return values;
    }
    QStringList sections() const
    {
        return QSettings("HKEY_CURRENT_USER\\" + m_key, QSettings::NativeFormat).childGroups();
    }

    const QString m_key
        = "Software\\QuarnLauncherTests\\" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SettingsStore m_store { std::make_unique<RegistryStore>(m_key) };
};

TEST_F(RegistryStoreTest, GivesBackWhatItWroteAndTheDefaultForWhatItNeverDid)
{
    EXPECT_EQ(m_store.read("GAME", "7"), "7");
    ASSERT_TRUE(
        m_store.write({ { "PWADPATH", "C:\\WADS WITH BLANKS\\" }, { "TXT1", "" }, { "TXT6", "ünï \"q\"" } }));
    EXPECT_EQ(m_store.read("PWADPATH", "x"), "C:\\WADS WITH BLANKS\\");
    EXPECT_EQ(m_store.read("TXT1", "x"), ""); // a stored empty text is no absent key
    EXPECT_EQ(m_store.read("TXT6", "x"), "ünï \"q\"");
    EXPECT_EQ(m_store.read("LEVEL", "-1"), "-1");
    EXPECT_EQ(section(),
        (QMap<QString, QString> {
            { "PWADPATH", "C:\\WADS WITH BLANKS\\" }, { "TXT1", "" }, { "TXT6", "ünï \"q\"" } }));
}

TEST_F(RegistryStoreTest, FindsAKeyRegardlessOfCaseAndKeepsOneSpelling)
{
    ASSERT_TRUE(m_store.write({ { "Game", "2" } }));
    EXPECT_EQ(m_store.read("GAME", "0"), "2");
    EXPECT_EQ(m_store.read("game", "0"), "2");
    ASSERT_TRUE(m_store.write({ { "GAME", "3" } }));
    EXPECT_EQ(m_store.read("Game", "0"), "3");
    EXPECT_EQ(section().size(), 1);
}

TEST_F(RegistryStoreTest, AWriteKeepsTheValuesItDoesNotName)
{
    ASSERT_TRUE(m_store.write({ { "PWADUSE", "4" }, { "PWAD", "1" } }));
    ASSERT_TRUE(m_store.write({ { "PWAD", "0" } }));
    EXPECT_EQ(section(), (QMap<QString, QString> { { "PWADUSE", "4" }, { "PWAD", "0" } }));
    EXPECT_EQ(sections(), QStringList({ "Startup" })); // no copy left behind
}

// A write the registry refuses (a value name longer than it allows) or that QSettings
// would turn into subkeys changes nothing: not even the entries before it.
TEST_F(RegistryStoreTest, ARefusedWriteLeavesThePreviousValuesWhole)
{
    ASSERT_TRUE(m_store.write({ { "Game", "2" }, { "LEVEL", "6" } }));
    const QMap<QString, QString> before = section();
    const QString tooLong(20000, u'K');
    for (const QString& bad : { tooLong, QStringLiteral("A/B"), QStringLiteral("A\\B"), QString() }) {
        SCOPED_TRACE(bad.left(8).toStdString());
        EXPECT_FALSE(m_store.write({ { "Game", "5" }, { bad, "1" }, { "LEVEL", "9" } }));
        EXPECT_EQ(section(), before);
        EXPECT_EQ(sections(), QStringList({ "Startup" }));
        EXPECT_EQ(m_store.read("GAME", "0"), "2");
    }
}

// What a save cut short leaves: the fresh copy half written, or, between the two renames,
// the old section under its other name and none under its own.
TEST_F(RegistryStoreTest, ASaveCutShortLeavesTheOldValuesReadableAndTheNextSaveRepairs)
{
    ASSERT_TRUE(m_store.write({ { "Game", "2" }, { "LEVEL", "6" } }));
    QSettings settings("HKEY_CURRENT_USER\\" + m_key, QSettings::NativeFormat);
    settings.setValue("Startup.new/Game", "9");
    settings.sync();
    EXPECT_EQ(m_store.read("GAME", "0"), "2");

    ASSERT_TRUE(registry::renameKey(m_key + "\\Startup", "Startup.old"));
    EXPECT_EQ(m_store.read("GAME", "0"), "2");
    EXPECT_EQ(m_store.read("LEVEL", "0"), "6");

    ASSERT_TRUE(m_store.write({ { "SKILL", "3" } }));
    EXPECT_EQ(section(), (QMap<QString, QString> { { "Game", "2" }, { "LEVEL", "6" }, { "SKILL", "3" } }));
    EXPECT_EQ(sections(), QStringList({ "Startup" }));
}

// Two launchers saving at once take turns: every save succeeds and the section holds one
// save's values whole.
TEST_F(RegistryStoreTest, SavesAtOnceTakeTurns)
{
    const auto save = [this](const QString& text, bool* allWritten) {
        SettingsStore store(std::make_unique<RegistryStore>(m_key));
        for (int i = 0; i < 25; ++i)
            *allWritten
                = store.write({ { "TXT1", text }, { "TXT2", text }, { "TXT3", text } }) && *allWritten;
    };
    bool firstWritten = true;
    bool secondWritten = true;
    std::thread first(save, QStringLiteral("320"), &firstWritten);
    std::thread second(save, QStringLiteral("640"), &secondWritten);
    first.join();
    second.join();
    EXPECT_TRUE(firstWritten);
    EXPECT_TRUE(secondWritten);
    const QMap<QString, QString> values = section();
    ASSERT_EQ(values.size(), 3);
    EXPECT_TRUE(values.value("TXT1") == "320" || values.value("TXT1") == "640");
    EXPECT_EQ(values.value("TXT2"), values.value("TXT1"));
    EXPECT_EQ(values.value("TXT3"), values.value("TXT1"));
    EXPECT_EQ(sections(), QStringList({ "Startup" }));
}

TEST(UsersRegistryStore, IsHkcuSoftwareVelmarunStartup)
{
    const QString key = "Software\\Velmarun";
    ASSERT_TRUE(registry::removeKey(key));
    EXPECT_TRUE(SettingsStore::defaultIniFile().isEmpty());
    SettingsStore store;
    ASSERT_TRUE(store.write({ { "Game", "4" } }));
    EXPECT_EQ(
        QSettings("HKEY_CURRENT_USER\\Software\\Velmarun", QSettings::NativeFormat).value("Startup/Game"),
        "4");
    EXPECT_EQ(SettingsStore().read("GAME", "0"), "4");
    EXPECT_TRUE(registry::removeKey(key));
}

} // namespace
} // namespace quarn::settings
