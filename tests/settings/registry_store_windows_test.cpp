#include "platform/store_files/registry.h"
#include "settings/registry_store_windows.h"
#include "settings/settings_store.h"
#include "settings/stored_number.h"

#include <QSettings>
#include <QUuid>

#include <thread>

#include <gtest/gtest.h>

#include <windows.h>

using namespace Qt::StringLiterals;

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
        QSettings settings(u"HKEY_CURRENT_USER\\"_s + m_key, QSettings::NativeFormat);
        settings.beginGroup(name);
        QMap<QString, QString> values;
        for (const QString& key : settings.childKeys())
            values.insert(key, settings.value(key).toString());
        return values;
    }
    QStringList sections() const
    {
        return QSettings(u"HKEY_CURRENT_USER\\"_s + m_key, QSettings::NativeFormat).childGroups();
    }

    const QString m_key
        = u"Software\\QuarnLauncherTests\\"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SettingsStore m_store { std::make_unique<RegistryStore>(m_key) };
};

TEST_F(RegistryStoreTest, GivesBackWhatItWroteAndTheDefaultForWhatItNeverDid)
{
    EXPECT_EQ(m_store.read(u"GAME"_s, u"7"_s), u"7"_s);
    ASSERT_TRUE(m_store.write({ { u"PWADPATH"_s, u"C:\\WADS WITH BLANKS\\"_s }, { u"TXT1"_s, u""_s },
        { u"TXT6"_s, u"ünï \"q\""_s } }));
    EXPECT_EQ(m_store.read(u"PWADPATH"_s, u"x"_s), u"C:\\WADS WITH BLANKS\\"_s);
    EXPECT_EQ(m_store.read(u"TXT1"_s, u"x"_s), u""_s); // a stored empty text is no absent key
    EXPECT_EQ(m_store.read(u"TXT6"_s, u"x"_s), u"ünï \"q\""_s);
    EXPECT_EQ(m_store.read(u"LEVEL"_s, u"-1"_s), u"-1"_s);
    EXPECT_EQ(section(),
        (QMap<QString, QString> { { u"PWADPATH"_s, u"C:\\WADS WITH BLANKS\\"_s }, { u"TXT1"_s, u""_s },
            { u"TXT6"_s, u"ünï \"q\""_s } }));
}

TEST_F(RegistryStoreTest, FindsAKeyRegardlessOfCaseAndKeepsOneSpelling)
{
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"2"_s } }));
    EXPECT_EQ(m_store.read(u"GAME"_s, u"0"_s), u"2"_s);
    EXPECT_EQ(m_store.read(u"game"_s, u"0"_s), u"2"_s);
    ASSERT_TRUE(m_store.write({ { u"GAME"_s, u"3"_s } }));
    EXPECT_EQ(m_store.read(u"Game"_s, u"0"_s), u"3"_s);
    EXPECT_EQ(section().size(), 1);
}

TEST_F(RegistryStoreTest, AWriteKeepsTheValuesItDoesNotName)
{
    ASSERT_TRUE(m_store.write({ { u"PWADUSE"_s, u"4"_s }, { u"PWAD"_s, u"1"_s } }));
    ASSERT_TRUE(m_store.write({ { u"PWAD"_s, u"0"_s } }));
    EXPECT_EQ(section(), (QMap<QString, QString> { { u"PWADUSE"_s, u"4"_s }, { u"PWAD"_s, u"0"_s } }));
    EXPECT_EQ(sections(), QStringList({ u"Startup"_s })); // no copy left behind
}

// A write the registry refuses (a value name longer than it allows) or that QSettings
// would turn into subkeys changes nothing: not even the entries before it.
TEST_F(RegistryStoreTest, ARefusedWriteLeavesThePreviousValuesWhole)
{
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"6"_s } }));
    const QMap<QString, QString> before = section();
    const QString tooLong(20000, u'K');
    for (const QString& bad : { tooLong, QStringLiteral("A/B"), QStringLiteral("A\\B"), QString() }) {
        SCOPED_TRACE(bad.left(8).toStdString());
        EXPECT_FALSE(m_store.write({ { u"Game"_s, u"5"_s }, { bad, u"1"_s }, { u"LEVEL"_s, u"9"_s } }));
        EXPECT_EQ(section(), before);
        EXPECT_EQ(sections(), QStringList({ u"Startup"_s }));
        EXPECT_EQ(m_store.read(u"GAME"_s, u"0"_s), u"2"_s);
    }
}

// What a save cut short leaves: the fresh copy half written, or, between the two renames,
// the old section under its other name and none under its own.
TEST_F(RegistryStoreTest, ASaveCutShortLeavesTheOldValuesReadableAndTheNextSaveRepairs)
{
    ASSERT_TRUE(m_store.write({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"6"_s } }));
    QSettings settings(u"HKEY_CURRENT_USER\\"_s + m_key, QSettings::NativeFormat);
    settings.setValue(u"Startup.new/Game"_s, u"9"_s);
    settings.sync();
    EXPECT_EQ(m_store.read(u"GAME"_s, u"0"_s), u"2"_s);

    ASSERT_TRUE(registry::renameKey(m_key + u"\\Startup"_s, u"Startup.old"_s));
    EXPECT_EQ(m_store.read(u"GAME"_s, u"0"_s), u"2"_s);
    EXPECT_EQ(m_store.read(u"LEVEL"_s, u"0"_s), u"6"_s);

    ASSERT_TRUE(m_store.write({ { u"SKILL"_s, u"3"_s } }));
    EXPECT_EQ(section(),
        (QMap<QString, QString> { { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"6"_s }, { u"SKILL"_s, u"3"_s } }));
    EXPECT_EQ(sections(), QStringList({ u"Startup"_s }));
}

// Two launchers saving at once take turns: every save succeeds and the section holds one
// save's values whole.
TEST_F(RegistryStoreTest, SavesAtOnceTakeTurns)
{
    const auto save = [this](const QString& text, bool* allWritten) {
        SettingsStore store(std::make_unique<RegistryStore>(m_key));
        for (int i = 0; i < 25; ++i)
            *allWritten = store.write({ { u"TXT1"_s, text }, { u"TXT2"_s, text }, { u"TXT3"_s, text } })
                && *allWritten;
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
    EXPECT_TRUE(values.value(u"TXT1"_s) == u"320"_s || values.value(u"TXT1"_s) == u"640"_s);
    EXPECT_EQ(values.value(u"TXT2"_s), values.value(u"TXT1"_s));
    EXPECT_EQ(values.value(u"TXT3"_s), values.value(u"TXT1"_s));
    EXPECT_EQ(sections(), QStringList({ u"Startup"_s }));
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

    const QString text = m_store.read(u"LEVEL"_s, u"absent"_s);
    EXPECT_EQ(text, QString::fromLatin1(raw.text));
    EXPECT_EQ(m_store.read(u"level"_s, u"absent"_s), text) << "found regardless of letter case";
    // As the startup reads it: a number outside the 16-bit range is no number.
    EXPECT_EQ(parseStoredNumber(text), raw.number);
}

INSTANTIATE_TEST_SUITE_P(Types, RegistryRawValue, ::testing::ValuesIn(kRawValues),
    [](const ::testing::TestParamInfo<RawValue>& info) { return std::string(info.param.name); });

TEST(UsersRegistryStore, IsHkcuSoftwareVelmarunStartup)
{
    const QString key = u"Software\\Velmarun"_s;
    ASSERT_TRUE(registry::removeKey(key));
    EXPECT_TRUE(SettingsStore::defaultIniFile().isEmpty());
    SettingsStore store;
    ASSERT_TRUE(store.write({ { u"Game"_s, u"4"_s } }));
    EXPECT_EQ(QSettings(u"HKEY_CURRENT_USER\\Software\\Velmarun"_s, QSettings::NativeFormat)
                  .value(u"Startup/Game"_s)
                  .toString(),
        u"4"_s);
    EXPECT_EQ(SettingsStore().read(u"GAME"_s, u"0"_s), u"4"_s);
    EXPECT_TRUE(registry::removeKey(key));
}

} // namespace
} // namespace quarn::settings
