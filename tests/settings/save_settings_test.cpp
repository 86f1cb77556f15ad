#include "settings/save_settings.h"
#include "store_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace quarn;
using namespace quarn::settings;
using namespace quarn::settings::testing;

QStringList keysOf(const QList<StoreEntry>& entries)
{
    QStringList keys;
    for (const auto& entry : entries)
        keys.append(entry.first);
    return keys;
}

QMap<QString, QString> mapOf(const QList<StoreEntry>& entries)
{
    QMap<QString, QString> map;
    for (const auto& [key, text] : entries)
        map.insert(key, text);
    return map;
}

TEST(encodeValue, WritesEachKindAsTheStoreHoldsIt)
{
    struct Case {
        OptionKind kind;
        int number;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { OptionKind::Switch, 0, "", "0" },
        { OptionKind::Switch, 1, "", "1" },
        { OptionKind::Switch, 2, "", "0" }, // greyed counts as off
        { OptionKind::Choice, 1, "", "1" },
        { OptionKind::Choice, 0, "", "0" },
        { OptionKind::ListPosition, -1, "", "-1" },
        { OptionKind::ListPosition, 0, "doom2.wad", "0" },
        { OptionKind::ListPosition, 12, "e1m1.wad", "12" },
        { OptionKind::NumberText, 0, "abc", "abc" },
        { OptionKind::NumberText, 0, "", "" },
        { OptionKind::NumberText, 0, " +7 ", " +7 " },
        { OptionKind::Folder, 0, "/games/my wads/", "/games/my wads/" },
        { OptionKind::Folder, 0, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(int(c.kind)) + ", " + std::to_string(c.number)
            + ", \"" + c.text + "\"");
        EXPECT_EQ(encodeValue(c.kind, OptionValue { c.number, QString::fromUtf8(c.text) }), c.expected);
    }
}

TEST(settingsEntries, WritesPwadUseAndDehUseOnlyWhenTheirSwitchIsExactlyOne)
{
    struct Case {
        int pwad, deh;
        qsizetype count;
        bool pwadUse, dehUse;
    };
    const Case cases[] = {
        { 0, 0, 50, false, false },
        { 1, 0, 51, true, false },
        { 0, 1, 51, false, true },
        { 1, 1, 52, true, true },
        { 2, 2, 50, false, false },
        { 2, 1, 51, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("PWAD " + std::to_string(c.pwad) + ", DEH " + std::to_string(c.deh));
        OptionValues values = OptionValues::initial();
        values[Option::Pwad].number = c.pwad;
        values[Option::Deh].number = c.deh;
        const QStringList keys = keysOf(settingsEntries(values));
        EXPECT_EQ(keys.size(), c.count);
        EXPECT_EQ(keys.contains("PWADUSE"), c.pwadUse);
        EXPECT_EQ(keys.contains("DEHUSE"), c.dehUse);
        QStringList unique = keys;
        EXPECT_EQ(unique.removeDuplicates(), 0);
    }
}

TEST(settingsEntries, WritesEveryKeyInTheSaveOrderAndLeavesOutTheDemoName)
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::Deh].number = 1;
    values[Option::Text8].text = "mydemo";
    const QList<StoreEntry> entries = settingsEntries(values);

    // The order of the writes, as the save has always made them.
    const QStringList saveOrder { "PWAD", "NOMONSTERS", "FASTMONSTERS", "RESPAWN", "AVG", "TURBO", "TXT6",
        "TIMER", "TXT5", "NOMMX", "HEAPSIZE", "TXT3", "NOMUS", "NOSFX", "NOTRANS", "DEH", "SAVEGAME",
        "ENABDEMO", "MAXDEMOSIZE", "MAXDEMOPARM", "CloseLauncherOnLaunch", "SaveSettingsOnExit", "OP1", "OP2",
        "OP3", "OP4", "OP5", "TXT1", "TXT2", "OP6", "TXT4", "OP7", "OP8", "OP9", "OP10", "OP11", "OP12",
        "OP13", "OP14", "LIST3", "OP15", "OP16", "Game", "LEVEL", "SKILL", "SAVEGAMESEL", "PWADUSE", "DEHUSE",
        "PWADPATH", "DEHPATH", "SAVEPATH", "DEMOPATH" };
    EXPECT_EQ(keysOf(entries), saveOrder);
    EXPECT_EQ(entries.size(), 52);
    EXPECT_EQ(entries.front().first, "PWAD");
    EXPECT_EQ(entries[42].first, "Game") << "written under this mixed-case key";
    EXPECT_EQ(entries[46].first, "PWADUSE");
    EXPECT_EQ(entries[47].first, "DEHUSE");
    EXPECT_EQ(entries.back().first, "DEMOPATH");
    for (const auto& [key, text] : entries)
        EXPECT_NE(text, "mydemo") << key.toStdString();
}

// Switches greyed, no choice and no list entry selected, texts as a user may leave them.
OptionValues leftAlone()
{
    OptionValues values = OptionValues::initial();
    int i = 0;
    for (const OptionEntry& option : kOptions) {
        OptionValue& value = values[option.id];
        switch (option.kind) {
        case OptionKind::Switch:
            value.number = 2;
            break;
        case OptionKind::Choice:
            value.number = 0;
            break;
        case OptionKind::ListPosition:
            value.number = -1;
            break;
        case OptionKind::NumberText:
            value.text = (i++ % 2) ? "abc" : "";
            break;
        case OptionKind::Folder:
            value.text = "/my wads/" + keyOf(option.id);
            break;
        case OptionKind::FreeText:
            value.text = "demo";
            break;
        }
    }
    return values;
}

TEST(settingsEntries, WritesGreyedSwitchesAsZeroNothingSelectedAsMinusOneAndTextsAsTyped)
{
    OptionValues values = leftAlone();
    values[Option::Pwad].number = 1; // so that PWADUSE and DEHUSE, with nothing selected, are written
    values[Option::Deh].number = 1;
    const QMap<QString, QString> written = mapOf(settingsEntries(values));
    ASSERT_EQ(written.size(), 52);
    for (const OptionEntry& option : kOptions) {
        if (option.kind == OptionKind::FreeText)
            continue;
        const QString key = keyOf(option.id);
        SCOPED_TRACE(key.toStdString());
        QString expected = values[option.id].text;
        if (option.kind == OptionKind::Switch)
            expected = (option.id == Option::Pwad || option.id == Option::Deh) ? "1" : "0";
        else if (option.kind == OptionKind::Choice)
            expected = "0";
        else if (option.kind == OptionKind::ListPosition)
            expected = "-1";
        EXPECT_EQ(written.value(key, "absent"), expected);
    }
}

class SaveAllSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath("Velmarun.ini");
    SettingsStore m_store { m_file };
};

TEST_F(SaveAllSettingsTest, TheStoreHoldsExactlyTheSavedKeysAndValues)
{
    for (const int on : { 1, 0 }) {
        SCOPED_TRACE(on ? "PWAD and DEH on" : "PWAD and DEH off");
        const QString file = m_dir.filePath(QStringLiteral("store%1.ini").arg(on));
        SettingsStore store(file);
        OptionValues values = leftAlone();
        values[Option::Pwad].number = on;
        values[Option::Deh].number = on;
        values[Option::Game].number = 3;
        ASSERT_TRUE(SaveAllSettings(values, store));

        const QMap<QString, QString> stored = storedSection(file);
        EXPECT_EQ(stored, mapOf(settingsEntries(values)));
        EXPECT_EQ(stored.size(), on ? 52 : 50);
        EXPECT_EQ(store.read("GAME", "-"), "3");
    }
}

TEST_F(SaveAllSettingsTest, KeepsPwadUseAndDehUseOfAnEarlierSaveWhileTheirSwitchIsOff)
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::PwadUse].number = 3;
    values[Option::Deh].number = 1;
    values[Option::DehUse].number = 2;
    ASSERT_TRUE(SaveAllSettings(values, m_store));

    values[Option::Pwad].number = 0;
    values[Option::PwadUse].number = -1;
    values[Option::Deh].number = 2; // greyed is off too
    values[Option::DehUse].number = -1;
    ASSERT_TRUE(SaveAllSettings(values, m_store));

    const QMap<QString, QString> stored = storedSection(m_file);
    EXPECT_EQ(stored.value("PWAD"), "0");
    EXPECT_EQ(stored.value("PWADUSE"), "3");
    EXPECT_EQ(stored.value("DEH"), "0");
    EXPECT_EQ(stored.value("DEHUSE"), "2");
    EXPECT_EQ(stored.size(), 52);
}

TEST_F(SaveAllSettingsTest, ARefusedSaveReturnsFalse)
{
    writeBytes(m_dir.filePath("config"), "a file, not a folder");
    SettingsStore store(m_dir.filePath("config/Velmarun.ini"));
    EXPECT_FALSE(SaveAllSettings(OptionValues::initial(), store));
}

} // namespace
