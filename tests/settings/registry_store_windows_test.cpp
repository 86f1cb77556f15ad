#include "platform/registry.h"
#include "settings/registry_store_windows.h"
#include "settings/settings_store.h"
#include "settings/stored_number.h"

#include <QSettings>
#include <QUuid>

#include <thread>

#include <gtest/gtest.h>

#include <windows.h>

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

// Values another program wrote straight into the registry, in types QSettings never writes
// for a text. The registry's numbers are unsigned.
struct RawValue {
    const char* name;
    DWORD type;
    QByteArray data;
    const char* text;                   // what the store reads
    std::optional<std::int16_t> number; // what the startup makes of that text
};

void PrintTo(const RawValue& value, std::ostream* out) { *out << value.name; }

const RawValue kRawValues[] = {
    { "DwordAllOnes", REG_DWORD, QByteArray("\xff\xff\xff\xff", 4), "4294967295", std::nullopt },
    { "DwordHighBitOnly", REG_DWORD, QByteArray("\0\0\0\x80", 4), "2147483648", std::nullopt },
    { "DwordSeven", REG_DWORD, QByteArray("\x07\0\0\0", 4), "7", 7 },
    { "BigEndianDwordSeven", REG_DWORD_BIG_ENDIAN, QByteArray("\0\0\0\x07", 4), "7", 7 },
    { "BigEndianDwordAllOnesButOne", REG_DWORD_BIG_ENDIAN, QByteArray("\xff\xff\xff\xfe", 4), "4294967294",
        std::nullopt },
    { "QwordAllOnes", REG_QWORD, QByteArray(8, '\xff'), "18446744073709551615", std::nullopt },
    { "QwordFortyTwo", REG_QWORD, QByteArray("\x2a\0\0\0\0\0\0\0", 8), "42", 42 },
    { "TextMinusOne", REG_SZ, QByteArray(reinterpret_cast<const char*>(u"-1"), 6), "-1", -1 },
    // Written without its closing NUL, as RegSetValueEx allows.
    { "TextWithoutItsNul", REG_SZ, QByteArray(reinterpret_cast<const char*>(u"12"), 4), "12", 12 },
    { "ExpandableText", REG_EXPAND_SZ, QByteArray(reinterpret_cast<const char*>(u"5"), 4), "5", 5 },
    { "MultiTextOfOne", REG_MULTI_SZ, QByteArray(reinterpret_cast<const char*>(u"3\0"), 6), "3", 3 },
    { "MultiTextOfTwo", REG_MULTI_SZ,
        QByteArray(reinterpret_cast<const char*>(u"3\0"
                                                 u"4\0"),
            10),
        "3,4", std::nullopt },
    { "EmptyText", REG_SZ, QByteArray(2, '\0'), "", std::nullopt },
    { "NoData", REG_NONE, QByteArray(), "", std::nullopt },
};

class RegistryRawValue : public RegistryStoreTest, public ::testing::WithParamInterface<RawValue> { };

TEST_P(RegistryRawValue, ReadsAsTheRegistryMeantIt)
{
    const RawValue& raw = GetParam();
    HKEY section = nullptr;
    const std::wstring path = QString(m_key + QStringLiteral("\\Startup")).toStdWString();
    ASSERT_EQ(RegCreateKeyExW(
                  HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr),
        ERROR_SUCCESS);
    const LONG set = RegSetValueExW(section, L"LEVEL", 0, raw.type,
        reinterpret_cast<const BYTE*>(raw.data.constData()), DWORD(raw.data.size()));
    RegCloseKey(section);
    ASSERT_EQ(set, ERROR_SUCCESS);

    const QString text = m_store.read("LEVEL", "absent");
    EXPECT_EQ(text, QString::fromLatin1(raw.text));
    EXPECT_EQ(m_store.read("level", "absent"), text) << "found regardless of letter case";
    // As the startup reads it: a number outside the 16-bit range is no number.
    EXPECT_EQ(ParseStoredNumber(text), raw.number);
}

INSTANTIATE_TEST_SUITE_P(Types, RegistryRawValue, ::testing::ValuesIn(kRawValues),
    [](const ::testing::TestParamInfo<RawValue>& info) { return std::string(info.param.name); });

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
