/*
 * Checks how option values become store entries and how a save puts those into the ini file.
 * encodeValue turns one value into text, settingsEntries builds the ordered list of keys and
 * texts, and SaveAllSettings writes that list through a SettingsStore. The first two are tested in
 * memory; the SaveAllSettingsTest cases use a temporary folder and mostly read the file back with
 * storedSection. The list has 51 entries with PWAD and DEH off and two more for each of them that
 * is exactly 1, so 55 at most.
 */
#include "settings/save_settings.h"
#include "store_files.h"

#include <QTemporaryDir>

#include "support/qt_print.h"
#include "support/row_name.h"
#include "support/save_order.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using namespace quarn;
using namespace quarn::settings;
using namespace quarn::settings::testing;
using quarn::test::rowName;

// Keeps order and duplicates, so that callers can test for both.
QStringList keysOf(const QList<StoreEntry>& entries)
{
    QStringList keys;
    for (const auto& entry : entries)
        keys.append(entry.first);
    return keys;
}

// Loses the order, and a repeated key keeps its last text. A map as large as the list therefore
// also shows that no key came twice.
QMap<QString, QString> mapOf(const QList<StoreEntry>& entries)
{
    QMap<QString, QString> map;
    for (const auto& [key, text] : entries)
        map.insert(key, text);
    return map;
}

// One value and the text it must be stored as. The kind decides whether the number or the text is
// used.
struct EncodingRow {
    // Becomes part of the test's name through rowName, so it must be unique in its table and fit
    // GoogleTest's rules for names: letters, digits and underscores.
    const char* name;
    OptionKind kind;
    int number;
    QString text;
    QString expected;

    // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const EncodingRow& row, std::ostream* out) { *out << row.name; }
};

const EncodingRow kEncodings[] = {
    { "SwitchOff", OptionKind::Switch, 0, QString(), u"0"_s },
    { "SwitchOn", OptionKind::Switch, 1, QString(), u"1"_s },
    { "SwitchGreyedCountsAsOff", OptionKind::Switch, 2, QString(), u"0"_s },
    { "ChoiceSelected", OptionKind::Choice, 1, QString(), u"1"_s },
    { "ChoiceDeselected", OptionKind::Choice, 0, QString(), u"0"_s },
    { "ListPositionNone", OptionKind::ListPosition, -1, QString(), u"-1"_s },
    { "ListPositionFirst", OptionKind::ListPosition, 0, u"doom2.wad"_s, u"0"_s },
    { "ListPosition12", OptionKind::ListPosition, 12, u"e1m1.wad"_s, u"12"_s },
    { "NumberTextNotANumber", OptionKind::NumberText, 0, u"abc"_s, u"abc"_s },
    { "NumberTextEmpty", OptionKind::NumberText, 0, QString(), QString() },
    { "NumberTextAsTyped", OptionKind::NumberText, 0, u" +7 "_s, u" +7 "_s },
    { "Folder", OptionKind::Folder, 0, u"/games/my wads/"_s, u"/games/my wads/"_s },
    { "FolderEmpty", OptionKind::Folder, 0, QString(), QString() },
};

class EncodeValue : public ::testing::TestWithParam<EncodingRow> { };

TEST_P(EncodeValue, WritesTheKindAsTheStoreHoldsIt)
{
    const EncodingRow& row = GetParam();
    // QString compares a null and an empty text as equal, so the rows expecting QString() accept
    // either.
    EXPECT_EQ(encodeValue(row.kind, OptionValue { row.number, row.text }), row.expected);
}

INSTANTIATE_TEST_SUITE_P(SaveSettings, EncodeValue, ::testing::ValuesIn(kEncodings), rowName<EncodingRow>);

// PWADUSE and DEHUSE, and the names PWADFILE and DEHFILE with them, are written only when
// their switch is exactly 1; DEMOFILE always, as LIST3 is.
struct FileUseRow {
    const char* name;
    int pwad, deh;
    // 51 plus 2 for each switch that is exactly 1, for its position key and its file name key.
    // PwadGreyedPatchOn gives 51 + 0 + 2 = 53.
    qsizetype count;
    // Each flag covers both keys of its switch, for instance PWADUSE and PWADFILE.
    bool pwadUse, dehUse;

    friend void PrintTo(const FileUseRow& row, std::ostream* out) { *out << row.name; }
};

const FileUseRow kFileUses[] = {
    { "BothOff", 0, 0, 51, false, false },
    { "PwadOn", 1, 0, 53, true, false },
    { "PatchOn", 0, 1, 53, false, true },
    { "BothOn", 1, 1, 55, true, true },
    { "BothGreyed", 2, 2, 51, false, false },
    { "PwadGreyedPatchOn", 2, 1, 53, false, true },
};

class SettingsEntriesFileUse : public ::testing::TestWithParam<FileUseRow> { };

TEST_P(SettingsEntriesFileUse, NeedsItsSwitchExactlyOne)
{
    const FileUseRow& row = GetParam();
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = row.pwad;
    values[Option::Deh].number = row.deh;
    const QStringList keys = keysOf(settingsEntries(values));
    EXPECT_EQ(keys.size(), row.count);
    EXPECT_EQ(keys.contains(u"PWADUSE"_s), row.pwadUse);
    EXPECT_EQ(keys.contains(u"DEHUSE"_s), row.dehUse);
    EXPECT_EQ(keys.contains(u"PWADFILE"_s), row.pwadUse);
    EXPECT_EQ(keys.contains(u"DEHFILE"_s), row.dehUse);
    EXPECT_TRUE(keys.contains(u"DEMOFILE"_s));
    // removeDuplicates changes the list it is called on and returns how many entries it removed,
    // hence the copy and the 0.
    QStringList unique = keys;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    SaveSettings, SettingsEntriesFileUse, ::testing::ValuesIn(kFileUses), rowName<FileUseRow>);

// The order of the writes: one row per key and its place. With PWAD and DEH on every key
// is written, the demo name never; the names of the selected files follow them all.
QList<StoreEntry> everyEntry()
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::Deh].number = 1;
    // A text that no other option has, so a test can search the entries for it.
    values[Option::Text8].text = u"mydemo"_s;
    return settingsEntries(values);
}

class SaveOrder : public ::testing::TestWithParam<test::OrderRow> { };

TEST_P(SaveOrder, WritesTheKeyInItsPlace)
{
    const QList<StoreEntry> entries = everyEntry();
    const test::OrderRow& row = GetParam();
    // Stops before the index below could run past the end of the list.
    ASSERT_LT(qsizetype(row.position), entries.size());
    EXPECT_EQ(entries[qsizetype(row.position)].first, QString::fromStdString(row.name));
}

// Each key is its own test. A key added in the middle moves those after it, so their rows fail too
// until kSaveOrder has the new key.
INSTANTIATE_TEST_SUITE_P(
    SaveSettings, SaveOrder, ::testing::ValuesIn(test::orderRows(test::kSaveOrder)), rowName<test::OrderRow>);

TEST(settingsEntries, WritesTheFileNamesAfterEveryOptionKey)
{
    const QList<StoreEntry> entries = everyEntry();
    // The 52 option keys take positions 0 to 51, which puts the three names at 52 to 54. The size
    // is asserted first because those indexes rely on it.
    ASSERT_EQ(entries.size(), 55);
    EXPECT_EQ(entries[52].first, u"PWADFILE"_s);
    EXPECT_EQ(entries[53].first, u"DEHFILE"_s);
    EXPECT_EQ(entries[54].first, u"DEMOFILE"_s);
}

TEST(settingsEntries, WritesFiftyTwoKeysAndThreeNamesAndLeavesOutTheDemoName)
{
    const QList<StoreEntry> entries = everyEntry();
    // Ties the order table to the real list: 52 keys in kSaveOrder and 3 names make 55.
    EXPECT_EQ(entries.size(), qsizetype(test::kSaveOrder.size()) + 3);
    EXPECT_EQ(entries.size(), 55);
    for (const auto& [key, text] : entries)
        EXPECT_NE(text, u"mydemo"_s) << key.toStdString();
}

// Switches greyed, no choice and no list entry selected, texts as a user may leave them.
OptionValues leftAlone()
{
    OptionValues values = OptionValues::initial();
    // Counts the NumberText options alone, since it is raised in that case only: the first gets an
    // empty text, the second "abc", the third an empty one again.
    int i = 0;
    for (const OptionEntry& option : kOptions) {
        OptionValue& value = values[option.id];
        // There is no default case: an option of a kind not handled here would keep its initial
        // value.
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
            value.text = (i++ % 2) ? u"abc"_s : u""_s;
            break;
        case OptionKind::Folder:
            // The key is part of the text, so every folder has a different one and a folder stored
            // under another's key is noticed.
            value.text = u"/my wads/"_s + keyOf(option.id);
            break;
        case OptionKind::FreeText:
            value.text = u"demo"_s;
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
    ASSERT_EQ(written.size(), 55);
    // Nothing is selected, so the names must be there but empty. The fallback "absent" tells an
    // empty text from a missing key.
    for (const char* name : { "PWADFILE", "DEHFILE", "DEMOFILE" })
        EXPECT_EQ(written.value(QLatin1String(name), u"absent"_s), QString()) << name;
    for (const OptionEntry& option : kOptions) {
        // The free text is the demo name, which is not stored.
        if (option.kind == OptionKind::FreeText)
            continue;
        const QString key = keyOf(option.id);
        SCOPED_TRACE(key.toStdString());
        // The text stands for number texts and folders; the branches below replace it for the
        // other kinds. PWAD and DEH were set to 1 above, while the other switches are still greyed
        // and so expected as "0".
        QString expected = values[option.id].text;
        if (option.kind == OptionKind::Switch)
            expected = (option.id == Option::Pwad || option.id == Option::Deh) ? u"1"_s : u"0"_s;
        else if (option.kind == OptionKind::Choice)
            expected = u"0"_s;
        else if (option.kind == OptionKind::ListPosition)
            expected = u"-1"_s;
        EXPECT_EQ(written.value(key, u"absent"_s), expected);
    }
}

class SaveAllSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Members are initialised in the order they are declared: the path needs m_dir and the store
    // needs the path, so these three must not be reordered.
    QString m_file = m_dir.filePath(u"Velmarun.ini"_s);
    SettingsStore m_store { m_file };
};

TEST_F(SaveAllSettingsTest, TheStoreHoldsExactlyTheSavedKeysAndValues)
{
    for (const int on : { 1, 0 }) {
        SCOPED_TRACE(on ? "PWAD and DEH on" : "PWAD and DEH off");
        // Each round has its own file, store1.ini and store0.ini. A save keeps keys it does not
        // write, so in a shared file the second round would find 55 keys and not 51.
        const QString file = m_dir.filePath(QStringLiteral("store%1.ini").arg(on));
        SettingsStore store(file);
        OptionValues values = leftAlone();
        values[Option::Pwad].number = on;
        values[Option::Deh].number = on;
        // Gives one list a real position, as leftAlone sets them all to -1.
        values[Option::Game].number = 3;
        ASSERT_TRUE(SaveAllSettings(values, store));

        const QMap<QString, QString> stored = storedSection(file);
        EXPECT_EQ(stored, mapOf(settingsEntries(values)));
        EXPECT_EQ(stored.size(), on ? 55 : 51);
        EXPECT_EQ(store.read(u"GAME"_s, u"-"_s), u"3"_s);
    }
}

TEST_F(SaveAllSettingsTest, KeepsPwadUseAndDehUseOfAnEarlierSaveWhileTheirSwitchIsOff)
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::PwadUse] = { 3, u"map01.wad"_s };
    values[Option::Deh].number = 1;
    values[Option::DehUse] = { 2, u"fix.deh"_s };
    values[Option::List3] = { 1, u"demo1.lmp"_s };
    ASSERT_TRUE(SaveAllSettings(values, m_store));

    // The second save finds both switches off and nothing selected. It must write neither the
    // positions nor the names, so 3 with map01.wad and 2 with fix.deh stay from the first save.
    values[Option::Pwad].number = 0;
    values[Option::PwadUse] = { -1, QString() };
    values[Option::Deh].number = 2; // greyed is off too
    values[Option::DehUse] = { -1, QString() };
    values[Option::List3] = { -1, QString() };
    ASSERT_TRUE(SaveAllSettings(values, m_store));

    const QMap<QString, QString> stored = storedSection(m_file);
    EXPECT_EQ(stored.value(u"PWAD"_s), u"0"_s);
    EXPECT_EQ(stored.value(u"PWADUSE"_s), u"3"_s);
    EXPECT_EQ(stored.value(u"DEH"_s), u"0"_s);
    EXPECT_EQ(stored.value(u"DEHUSE"_s), u"2"_s);
    EXPECT_EQ(stored.value(u"PWADFILE"_s), u"map01.wad"_s);
    EXPECT_EQ(stored.value(u"DEHFILE"_s), u"fix.deh"_s);
    EXPECT_EQ(stored.value(u"DEMOFILE"_s, u"absent"_s), QString()); // written every time, as LIST3
    // The second save writes 51 keys, and the four it leaves out remain from the first.
    EXPECT_EQ(stored.size(), 55);
}

TEST_F(SaveAllSettingsTest, StoresTheSelectedFilesNamesAsTheyAre)
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::PwadUse] = { 1, u"map01.wad"_s };
    values[Option::Deh].number = 1;
    // A blank in the name and, for the demo, capital letters must come back as given.
    values[Option::DehUse] = { 0, u"my patch.deh"_s };
    values[Option::List3] = { 2, u"DEMO3.LMP"_s };
    ASSERT_TRUE(SaveAllSettings(values, m_store));

    const QMap<QString, QString> stored = storedSection(m_file);
    EXPECT_EQ(stored.value(u"PWADFILE"_s), u"map01.wad"_s);
    EXPECT_EQ(stored.value(u"DEHFILE"_s), u"my patch.deh"_s);
    EXPECT_EQ(stored.value(u"DEMOFILE"_s), u"DEMO3.LMP"_s);
    // The key is asked for in small letters, as the store finds keys whatever their letter case.
    EXPECT_EQ(m_store.read(u"pwadfile"_s, u"-"_s), u"map01.wad"_s);
    EXPECT_EQ(m_store.read(u"PWADUSE"_s, u"-"_s), u"1"_s); // the positions keep their meaning
}

TEST_F(SaveAllSettingsTest, ARefusedSaveReturnsFalse)
{
    // A plain file stands where the store's folder would have to be, so the ini file cannot be
    // created. Unlike a write-protected folder, this also stops a test run as root.
    writeBytes(m_dir.filePath(u"config"_s), "a file, not a folder");
    SettingsStore store(m_dir.filePath(u"config/Velmarun.ini"_s));
    EXPECT_FALSE(SaveAllSettings(OptionValues::initial(), store));
}

} // namespace
