// File values in the command line text of a system whose programs split one text
// themselves: a PWAD or patch path, or a demo file to play, that holds a blank goes in
// double quotes by the C runtime's rules, so that it arrives as one argument; texts the
// user typed go in as typed; the argument list is the same whatever the text does.

#include "core/command_line.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

// DOOM II and nothing else, so each row adds only its own fragments.
OptionValues doom2Alone()
{
    OptionValues v = OptionValues::initial();
    v[Option::Game].number = 2;
    v[Option::Level].number = -1;
    v[Option::Skill].number = -1;
    v[Option::Op13].number = 0;
    return v;
}

struct QuotingRow {
    const char* name;
    QChar separator;
    BlankFileValues blanks;
    std::function<void(OptionValues&)> change;
    QString text;
    QStringList arguments;
};

void PrintTo(const QuotingRow& row, std::ostream* out) { *out << row.name; }

class CommandLineQuoting : public ::testing::TestWithParam<QuotingRow> { };

TEST_P(CommandLineQuoting, TextAndArguments)
{
    const QuotingRow& row = GetParam();
    OptionValues v = doom2Alone();
    row.change(v);
    const CommandLine line = BuildCommandLine(v, row.separator, row.blanks);
    EXPECT_EQ(line.text, row.text);
    EXPECT_EQ(line.arguments, row.arguments);
}

void pwad(OptionValues& v, const QString& folder, const QString& file)
{
    v[Option::Pwad].number = 1;
    v[Option::PwadPath].text = folder;
    v[Option::PwadUse].text = file;
}

const QStringList kHead { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s };

INSTANTIATE_TEST_SUITE_P(Rows, CommandLineQuoting,
    ::testing::Values(QuotingRow { "PwadPathWithABlank", u'\\', BlankFileValues::Quoted,
                          [](OptionValues& v) { pwad(v, u"C:\\My Wads"_s, u"map.wad"_s); },
                          u"quarn.exe -iwad doom2.wad -file \"C:\\My Wads\\map.wad\""_s,
                          kHead + QStringList { u"-file"_s, u"C:\\My Wads\\map.wad"_s } },
        QuotingRow { "PwadPathWithoutABlankStaysBare", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, u"C:\\Wads"_s, u"map.wad"_s); },
            u"quarn.exe -iwad doom2.wad -file C:\\Wads\\map.wad"_s,
            kHead + QStringList { u"-file"_s, u"C:\\Wads\\map.wad"_s } },
        QuotingRow { "BlankInTheFileNameOnly", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, u"C:\\Wads"_s, QStringLiteral(u"K\u00e4rte eins.wad")); },
            QStringLiteral(u"quarn.exe -iwad doom2.wad -file \"C:\\Wads\\K\u00e4rte eins.wad\""),
            kHead + QStringList { u"-file"_s, QStringLiteral(u"C:\\Wads\\K\u00e4rte eins.wad") } },
        QuotingRow { "PatchPathWithABlank", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::Deh].number = 1;
                v[Option::DehPath].text = u"C:\\Patches"_s;
                v[Option::DehUse].text = u"my fix.deh"_s;
            },
            u"quarn.exe -iwad doom2.wad  -deh \"C:\\Patches\\my fix.deh\""_s,
            kHead + QStringList { u"-deh"_s, u"C:\\Patches\\my fix.deh"_s } },
        QuotingRow { "DemoToPlayWithABlank", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op14].number = 1;
                v[Option::DemoPath].text = u"C:\\Demos"_s;
                v[Option::List3].text = u"my run.lmp"_s;
            },
            u"quarn.exe -iwad doom2.wad  -playdemo \"my run.lmp\" "_s,
            kHead + QStringList { u"-playdemo"_s, u"my run.lmp"_s } },
        QuotingRow { "TypedDemoNameAsTyped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op13].number = 1;
                v[Option::Text8].text = u"my run"_s;
            },
            u"quarn.exe -iwad doom2.wad  -record my run "_s,
            kHead + QStringList { u"-record"_s, u"my run"_s } },
        QuotingRow { "TypedTurboTextAsTyped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) {
                v[Option::Turbo].number = 1;
                v[Option::Txt6].text = u"1 50"_s;
            },
            u"quarn.exe -iwad doom2.wad  -turbo 1 50"_s, kHead + QStringList { u"-turbo"_s, u"1 50"_s } },
        QuotingRow { "BackslashesBeforeTheClosingQuoteDoubled", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, u"C:\\wads dir\\"_s, u""_s); },
            u"quarn.exe -iwad doom2.wad -file \"C:\\wads dir\\\\\\\\\""_s,
            kHead + QStringList { u"-file"_s, u"C:\\wads dir\\\\"_s } },
        QuotingRow { "QuoteInAValueEscaped", u'\\', BlankFileValues::Quoted,
            [](OptionValues& v) { pwad(v, u"C:\\a\\"_s, u"b \"c\".wad"_s); },
            u"quarn.exe -iwad doom2.wad -file \"C:\\a\\\\b \\\"c\\\".wad\""_s,
            kHead + QStringList { u"-file"_s, u"C:\\a\\\\b \"c\".wad"_s } },
        QuotingRow { "AsTheyAreWhereArgumentsTravelOneByOne", u'/', BlankFileValues::AsTheyAre,
            [](OptionValues& v) { pwad(v, u"/home/ann/My Wads"_s, u"map.wad"_s); },
            u"quarn.exe -iwad doom2.wad -file /home/ann/My Wads/map.wad"_s,
            kHead + QStringList { u"-file"_s, u"/home/ann/My Wads/map.wad"_s } }),
    [](const ::testing::TestParamInfo<QuotingRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn
