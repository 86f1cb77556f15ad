#include "startup_fixture.h"

#include "support/row_name.h"

namespace quarn::settings {
namespace {

using test::FakeOptionControls;
using namespace testing;

// A file list as the store names its folder and its file, and the switch it needs.
struct ListKeys {
    Option list;
    const char* folderKey;
    const char* positionKey;
    const char* nameKey;
    const char* switchKey; // "" when the list applies its file whatever the switch holds
};

constexpr ListKeys kLists[] = {
    { Option::PwadUse, "PWADPATH", "PWADUSE", "PWADFILE", "PWAD" },
    { Option::DehUse, "DEHPATH", "DEHUSE", "DEHFILE", "DEH" },
    { Option::List3, "DEMOPATH", "LIST3", "DEMOFILE", "" },
};

// A save made with "old.x" selected at position 1 of {"b.x", "old.x", "z.x"}; since then
// the folder may have changed.
struct NameRow {
    const char* name;
    QStringList folderNow;
    std::optional<QString> storedName; // nullopt: a store from before the names were kept
    QString selected;                  // "" for none
};

void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }

const NameRow kNameRows[] = {
    // The new file sorts first: the position alone would now name "b.x".
    { "ANewFileBeforeIt", { u"a.x"_s, u"b.x"_s, u"old.x"_s, u"z.x"_s }, u"old.x"_s, u"old.x"_s },
    { "UnchangedFolder", { u"b.x"_s, u"old.x"_s, u"z.x"_s }, u"old.x"_s, u"old.x"_s },
    { "OlderStoreKeepsThePosition", { u"a.x"_s, u"b.x"_s, u"old.x"_s, u"z.x"_s }, std::nullopt, u"b.x"_s },
    { "FileGoneThePositionDecides", { u"b.x"_s, u"z.x"_s }, u"old.x"_s, u"z.x"_s },
    { "EmptyNameThePositionDecides", { u"a.x"_s, u"b.x"_s, u"old.x"_s }, u""_s, u"b.x"_s },
    { "NameIsExactToTheLetter", { u"a.x"_s, u"OLD.X"_s, u"z.x"_s }, u"old.x"_s, u"OLD.X"_s },
};

class StartupFileNames : public Startup, public ::testing::WithParamInterface<NameRow> { };

TEST_P(StartupFileNames, SelectsTheStoredFileByNameWhereTheFolderHoldsIt)
{
    const NameRow& row = GetParam();
    for (const ListKeys& keys : kLists) {
        SCOPED_TRACE(keys.nameKey);
        QList<StoreEntry> entries {
            { QString::fromLatin1(keys.folderKey), u"/changed"_s },
            { QString::fromLatin1(keys.positionKey), u"1"_s },
        };
        if (*keys.switchKey)
            entries.append({ QString::fromLatin1(keys.switchKey), u"1"_s });
        if (row.storedName)
            entries.append({ QString::fromLatin1(keys.nameKey), *row.storedName });
        store(entries);
        FakeOptionControls window;
        arrangeDisk(window);
        window.listings[u"/changed"_s] = row.folderNow;
        run(window);
        EXPECT_EQ(window.values().text(keys.list), row.selected);
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupFileNames, ::testing::ValuesIn(kNameRows), test::rowName<NameRow>);

// A PWAD or patch stored with its switch off is applied neither by name nor by position,
// as the position never was.
TEST_F(Startup, AStoredNameNeedsTheSwitchAsThePositionDoes)
{
    for (const char* off : { "0", "2" }) {
        SCOPED_TRACE(off);
        store({ { u"PWAD"_s, QString::fromLatin1(off) }, { u"PWADPATH"_s, u"/wads"_s },
            { u"PWADUSE"_s, u"1"_s }, { u"PWADFILE"_s, u"c.wad"_s }, { u"DEH"_s, QString::fromLatin1(off) },
            { u"DEHPATH"_s, u"/patches"_s }, { u"DEHUSE"_s, u"0"_s }, { u"DEHFILE"_s, u"y.deh"_s } });
        FakeOptionControls window;
        arrangeDisk(window);
        run(window);
        EXPECT_EQ(window.values().text(Option::PwadUse), QString());
        EXPECT_EQ(window.values().text(Option::DehUse), QString());
    }
}

// What a save writes after a start that selected by name comes back the same.
TEST_F(Startup, ASaveAfterANewFileKeepsTheChosenFile)
{
    store({ { u"PWAD"_s, u"1"_s }, { u"PWADPATH"_s, u"/wads"_s }, { u"PWADUSE"_s, u"0"_s },
        { u"PWADFILE"_s, u"a.wad"_s } });
    FakeOptionControls first;
    arrangeDisk(first);
    first.listings[u"/wads"_s] = { u"0.wad"_s, u"a.wad"_s, u"b.wad"_s };
    run(first);
    {
        SettingsStore settings(iniFile());
        ASSERT_TRUE(SaveAllSettings(first.values(), settings));
        EXPECT_EQ(settings.read(u"PWADUSE"_s, u"-"_s), u"1"_s);
        EXPECT_EQ(settings.read(u"PWADFILE"_s, u"-"_s), u"a.wad"_s);
    }
    FakeOptionControls second;
    arrangeDisk(second);
    second.listings[u"/wads"_s] = { u"0.wad"_s, u"a.wad"_s, u"b.wad"_s };
    run(second);
    EXPECT_EQ(second.values().text(Option::PwadUse), u"a.wad"_s);
}

} // namespace
} // namespace quarn::settings
