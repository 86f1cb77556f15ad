// File values in the command line text of a system whose programs split one text
// themselves: a PWAD or patch path, or a demo file to play, that holds a blank goes in
// double quotes by the C runtime's rules, so that it arrives as one argument; texts the
// user typed go in as typed; the argument list is the same whatever the text does.

#include "core/command_line.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quarn {
namespace {

// DOOM II and nothing else, so each row adds only its own fragments.
OptionValues doom2Alone()
{
    OptionValues v = OptionValues::initial();
    // Game 2 is what puts "-iwad doom2.wad" into the expected texts below.
    v[Option::Game].number = 2;
    // Level -1 and skill -1 stand for no choice, so neither -warp nor -skill appears in an
    // expected text.
    v[Option::Level].number = -1;
    v[Option::Skill].number = -1;
    // Zero keeps -record out. The row for a demo to play sets Op14 alone, and the row for a typed
    // demo name sets Op13 back to 1.
    v[Option::Op13].number = 0;
    return v;
}

// Text and arguments are given apart because a value with a blank may stand bare or in quotes in
// the text and is still one argument in the list.
struct QuotingRow {
    const char* name;
    QChar separator;
    BlankFileValues blanks;
    std::function<void(OptionValues&)> change;
    QString text;
    QStringList arguments;
};

// GoogleTest finds PrintTo through the namespace of QuotingRow, so it has to stay in this one;
// test output then shows the row by its name.
void PrintTo(const QuotingRow& row, std::ostream* out) { *out << row.name; }

class CommandLineQuoting : public ::testing::TestWithParam<QuotingRow> { };

TEST_P(CommandLineQuoting, TextAndArguments)
{
    const QuotingRow& row = GetParam();
    OptionValues v = doom2Alone();
    row.change(v);
    // Separator and treatment of blanks come from the row, so Windows and Unix results are checked
    // on whichever system the tests run.
    const CommandLine line = BuildCommandLine(v, row.separator, row.blanks);
    EXPECT_EQ(line.text, row.text);
    EXPECT_EQ(line.arguments, row.arguments);
}

// Sets the switch and the two halves of the path, which are joined with the separator even if the
// folder ends in one or the file is empty. So "C:\wads dir\" and "" give two backslashes at the
// end, and these become four before the closing quote in the text.
void pwad(OptionValues& v, const QString& folder, const QString& file)
{
    v[Option::Pwad].number = 1;
    v[Option::PwadPath].text = folder;
    v[Option::PwadUse].text = file;
}

const QStringList kHead { "quarn.exe", "-iwad", "doom2.wad" };

// In quotes, backslashes are doubled only in front of a quote. The folder "C:\a\" and the file b
// "c".wad join to C:\a\\b "c".wad, where the two backslashes before b stay two and the inner
// quotes get one backslash each. The row names become test names, so they must be unique and hold
// no blanks.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLineQuoting,
    ::testing::Values(QuotingRow { "PwadPathWithABlank", u'\\', BlankFileValues::Quoted,
                          [](OptionValues& v) { pwad(v, "C:\\My Wads", "map.wad"); },
                          "quarn.exe -iwad doom2.wad -file \"C:\\My Wads\\map.wad\"",
                          kHead + QStringList { "-file", "C:\\My Wads\\map.wad" } },
        QuotingRow { "PwadPathWithoutABlankStaysBare", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, "C:\\Wads", "map.wad"); },
            "quarn.exe -iwad doom2.wad -file C:\\Wads\\map.wad",
            kHead + QStringList { "-file", "C:\\Wads\\map.wad" } },
        QuotingRow { "BlankInTheFileNameOnly", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, "C:\\Wads", QStringLiteral(u"K\u00e4rte eins.wad")); },
            QStringLiteral(u"quarn.exe -iwad doom2.wad -file \"C:\\Wads\\K\u00e4rte eins.wad\""),
            kHead + QStringList { "-file", QStringLiteral(u"C:\\Wads\\K\u00e4rte eins.wad") } },
        QuotingRow { "PatchPathWithABlank", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::Deh].number = 1;
                v[Option::DehPath].text = "C:\\Patches";
                v[Option::DehUse].text = "my fix.deh";
            },
            "quarn.exe -iwad doom2.wad  -deh \"C:\\Patches\\my fix.deh\"",
            kHead + QStringList { "-deh", "C:\\Patches\\my fix.deh" } },
        QuotingRow { "DemoToPlayWithABlank", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op14].number = 1;
                // The folder is set but shows up in neither result: only the file name follows
                // -playdemo.
                v[Option::DemoPath].text = "C:\\Demos";
                v[Option::List3].text = "my run.lmp";
            },
            "quarn.exe -iwad doom2.wad  -playdemo \"my run.lmp\" ",
            kHead + QStringList { "-playdemo", "my run.lmp" } },
        QuotingRow { "TypedDemoNameAsTyped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op13].number = 1;
                // Goes in without quotes, so a program splitting the text would see "my" and
                // "run", while the argument list keeps "my run" as one.
                v[Option::Text8].text = "my run";
            },
            "quarn.exe -iwad doom2.wad  -record my run ", kHead + QStringList { "-record", "my run" } },
        QuotingRow { "TypedTurboTextAsTyped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::Turbo].number = 1;
                v[Option::Txt6].text = "1 50";
            },
            "quarn.exe -iwad doom2.wad  -turbo 1 50", kHead + QStringList { "-turbo", "1 50" } },
        QuotingRow { "BackslashesBeforeTheClosingQuoteDoubled", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, "C:\\wads dir\\", ""); },
            "quarn.exe -iwad doom2.wad -file \"C:\\wads dir\\\\\\\\\"",
            kHead + QStringList { "-file", "C:\\wads dir\\\\" } },
        QuotingRow { "QuoteInAValueEscaped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, "C:\\a\\", "b \"c\".wad"); },
            "quarn.exe -iwad doom2.wad -file \"C:\\a\\\\b \\\"c\\\".wad\"",
            kHead + QStringList { "-file", "C:\\a\\\\b \"c\".wad" } },
        QuotingRow { "AsTheyAreWhereArgumentsTravelOneByOne", u'/', BlankFileValues::AsTheyAre,
            [](OptionValues& v) { pwad(v, "/home/ann/My Wads", "map.wad"); },
            "quarn.exe -iwad doom2.wad -file /home/ann/My Wads/map.wad",
            kHead + QStringList { "-file", "/home/ann/My Wads/map.wad" } }),
    [](const ::testing::TestParamInfo<QuotingRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn
