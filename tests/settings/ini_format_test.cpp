/*
 * Holds the INI reader and writer to the way QSettings spells its files. Reading cases pass bytes
 * through parseIni() and look up the resulting text with textOf(); values such as "@Variant(...)"
 * must stay plain text and never be unpacked. Writing cases compare the line from iniEntry() with
 * a fixed spelling, read it back, and have a real QSettings write the same text to confirm that
 * spelling. The last test sends a whole file through parseIni() and writeIni() and expects it
 * unchanged.
 */
#include "settings/ini_format.h"
#include "store_files.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

// The text of key in the first section named section; "<absent>" when there is none.
QString textOf(const IniFile& file, const QString& section, const QString& key)
{
    // A section of that name without the key does not end the search: later sections of the same
    // name are looked through too, and the first match in file order wins. Names and keys are
    // compared with regard to case.
    for (const IniSection& s : file.sections)
        if (s.name == section)
            for (const IniEntry& entry : s.entries)
                if (entry.key == key)
                    return entry.text;
    // A marker rather than an empty text, because a key that is present may have an empty value,
    // as the row "EmptyValue" expects.
    return u"<absent>"_s;
}

// A hex escape runs on as long as hex digits follow: "\x3bB" is the one character U+03BB, while in
// "\x41\x3b\x42" each backslash ends the escape before it, giving "A;B". An escaped or quoted
// semicolon is text; a bare one starts a comment.
struct ReadCase {
    const char* name;
    QByteArray value; // what follows "K=" on the line
    QString text;     // what the store reads
};

// Hand edits and what QSettings writes: the text each gives.
const ReadCase kReadCases[] = {
    { "Plain", "640", u"640"_s },
    { "BlanksAround", "  640 \t", u"640"_s },
    { "QuotedBlanksKept", "\" 640 \"", u" 640 "_s },
    { "ListJoinedByCommas", "/a, /b ,/c", u"/a,/b,/c"_s },
    { "QuotedCommaIsText", "\"a,b\"", u"a,b"_s },
    { "SemicolonEndsTheValue", "abc;comment", u"abc"_s },
    { "QuotedSemicolonIsText", "\"a;b\"", u"a;b"_s },
    { "NamedEscapes", "a\\tb\\nc\\\\d\\\"e", u"a\tb\nc\\d\"e"_s },
    { "HexEscape", "\\x41\\x3b\\x42", u"A;B"_s },
    { "HexEscapeTakesEveryHexDigit", "\\x3bB", u"\u03bb"_s },
    { "OctalEscape", "\\101\\0", QStringLiteral("A") + QChar(0) },
    { "EscapeBeforeBlanksKeepsThem", "a\\t  ", u"a\t"_s },
    { "LineCarriedOver", "ab\\\ncd", u"abcd"_s },
    { "Utf8",
        "Gr\xc3\xbc\xc3\x9f"
        "e",
        u"Grüße"_s },
    { "AtEscapeOfQSettings", "@@lead", u"@lead"_s },
    { "AtEscapeInAListItem", "@@a,@@b", u"@a,@b"_s },
    { "VariantIsText", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)",
        QStringLiteral("@Variant(") + QChar(0) + QChar(0) + QChar(0) + QChar(0x7f) + QChar(0) + QChar(0)
            + QChar(0) + QChar(1) + u')' },
    { "ByteArrayIsText", "@ByteArray(x)", u"@ByteArray(x)"_s },
    { "RectIsText", "@Rect(1 2 3 4)", u"@Rect(1 2 3 4)"_s },
    { "InvalidIsText", "@Invalid()", u"@Invalid()"_s },
    { "StringFormIsText", "@String(x)", u"@String(x)"_s },
    { "EmptyValue", "", u""_s },
};

class IniRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(IniRead, GivesTheValueAsText)
{
    // The NEXT line shows that the value ended where it should. For "LineCarriedOver" the value
    // spans two lines, and NEXT must still be found on the one after them.
    const IniFile file = parseIni(QByteArray("[Startup]\nK=" + GetParam().value + "\nNEXT=1\n"));
    EXPECT_FALSE(file.badlyFormed);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"K"_s), GetParam().text);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"NEXT"_s), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Values, IniRead, ::testing::ValuesIn(kReadCases),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(IniFormat, ReadsSectionsKeysAndCommentsAsQSettingsWritesThem)
{
    // The input opens with a UTF-8 byte order mark, which must not become part of the key "top",
    // and mixes "\r\n" with "\n". In names, "%20" stands for a blank, "%U00E9" for é, and a
    // backslash for the "/" between group and key.
    const IniFile file = parseIni("\xef\xbb\xbf"
                                  "top=1\n"
                                  "; a comment=with an equals sign\n"
                                  "\n"
                                  "[Startup]\r\n"
                                  "  GAME = 2 \r\n"
                                  "a%20b=3\n"
                                  "sub\\key=4\n"
                                  "%U00E9=5\n"
                                  "[Other%20One]\n"
                                  "x=\"multi\n"
                                  "line\"\n");
    EXPECT_FALSE(file.badlyFormed);
    // The three are the nameless section for keys before any header, then "Startup" and "Other
    // One".
    ASSERT_EQ(file.sections.size(), 3);
    EXPECT_EQ(file.sections[0].name, u""_s);
    EXPECT_EQ(textOf(file, u""_s, u"top"_s), u"1"_s);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"GAME"_s), u"2"_s);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"a b"_s), u"3"_s);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"sub/key"_s), u"4"_s);
    EXPECT_EQ(textOf(file, u"Startup"_s, u"é"_s), u"5"_s);
    EXPECT_EQ(textOf(file, u"Other One"_s, u"x"_s), u"multi\nline"_s);
}

TEST(IniFormat, TellsABadlyFormedFile)
{
    // A header without its "]" and a line without "=" each count as badly formed; the same words
    // behind a ";" are a comment and do not.
    EXPECT_TRUE(parseIni("[Startup\nTXT1=800\n").badlyFormed);
    EXPECT_TRUE(parseIni("[Startup]\njust words\n").badlyFormed);
    EXPECT_FALSE(parseIni("[Startup]\n;just words\n").badlyFormed);
    // The flag does not stop the reading: the unclosed header still names its section, and the
    // values below it are kept.
    EXPECT_EQ(textOf(parseIni("[Startup\nTXT1=800\n"), u"Startup"_s, u"TXT1"_s), u"800"_s);
}

// A "\\" that ends the file ends the value too, and keeps the blanks before it.
TEST(IniFormat, ABackslashAtTheEndOfTheFileKeepsTheBlanksBeforeIt)
{
    EXPECT_EQ(textOf(parseIni("[Startup]\nK=a  \\"), u"Startup"_s, u"K"_s), u"a  "_s);
    EXPECT_EQ(textOf(parseIni("[Startup]\nK=a  "), u"Startup"_s, u"K"_s), u"a"_s);
}

// The value that crashed the reader that unpacked it: a list in a list, 30,000 deep.
TEST(IniFormat, ADeeplyNestedVariantIsReadAsItsText)
{
    QByteArray nested = "@Variant(";
    // Each round adds eight escapes, and each escape reads as one character. The closing "\x1" is
    // followed by a backslash or, in the last round, by ")", neither a hex digit, so it cannot run
    // on.
    for (int i = 0; i < 30000; ++i)
        nested += "\\0\\0\\0\\t\\0\\0\\0\\x1";
    nested += ')';
    const IniFile file = parseIni(QByteArray("[Startup]\nGame=" + nested + "\n"));
    const QString text = textOf(file, u"Startup"_s, u"Game"_s);
    // sizeof counts the closing NUL, hence the - 1: 10 characters for "@Variant()" and 240,000 for
    // the rounds, 240,010 in all.
    EXPECT_EQ(text.size(), qsizetype(sizeof "@Variant()" - 1) + 30000 * 8);
    EXPECT_TRUE(text.startsWith(u"@Variant("_s));
}

struct WriteCase {
    const char* name;
    QString text;
    // The line holds no line end; the tests add it.
    QByteArray line; // as QSettings writes a string under key K
};

// After a hex escape, a following hex digit must be escaped as well, or the reader would take it
// into the escape: U+0001 and "23" written as "\x123" would read back as one character. So the 2
// becomes "\x32", and the 3 after it "\x33" for the same reason. A leading "@" is doubled so that
// the text cannot be taken for one of QSettings' own forms.
const WriteCase kWriteCases[] = {
    { "Plain", u"640"_s, "K=640" },
    { "Empty", u""_s, "K=" },
    { "BlanksAround", u" a "_s, "K=\" a \"" },
    { "Comma", u"a,b"_s, "K=\"a,b\"" },
    { "Semicolon", u"a;b"_s, "K=\"a;b\"" },
    { "Equals", u"a=b"_s, "K=\"a=b\"" },
    { "LeadingAtDoubled", u"@Variant(x)"_s, "K=@@Variant(x)" },
    { "QuoteAndBackslash", u"C:\\\"x\""_s, "K=C:\\\\\\\"x\\\"" },
    { "ControlCharacters", u"a\tb\nc\x01"_s, "K=a\\tb\\nc\\x1" },
    { "HexDigitAfterAnEscape", QStringLiteral("\x01") + u"23"_s, "K=\\x1\\x32\\x33" },
    { "NonAscii", u"Grüße"_s,
        "K=Gr\xc3\xbc\xc3\x9f"
        "e" },
};

class IniWrite : public ::testing::TestWithParam<WriteCase> { };

// What QSettings writes, so that a file the store wrote reads the same to QSettings, and
// each text comes back to the store as it was.
TEST_P(IniWrite, SpellsTheTextAsQSettingsDoes)
{
    const IniEntry entry = iniEntry(u"K"_s, GetParam().text);
    EXPECT_EQ(entry.line, GetParam().line);
    // Reading the line back guards the pair: a spelling that both sides of the table agree on must
    // still give the original text.
    const IniFile file = parseIni(QByteArray("[Startup]\n" + entry.line + "\n"));
    EXPECT_EQ(textOf(file, u"Startup"_s, u"K"_s), GetParam().text);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"q.ini"_s);
    {
        // The block matters: QSettings writes its pending changes at the latest when it is
        // destroyed, so the file is read only after it has gone.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(u"Startup/K"_s, GetParam().text);
    }
    // (QSettings ends its lines with "\r\n" on Windows.)
    EXPECT_EQ(testing::readBytes(path).replace("\r\n", "\n"), "[Startup]\n" + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Values, IniWrite, ::testing::ValuesIn(kWriteCases),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(IniFormat, WritesEveryLineBackAsItWasSpelled)
{
    // The spellings are ones that a writer working from the read text would lose: "GAME = 2 "
    // reads as plain "2", and x has blanks around its comma. The "\\0" is a backslash and a zero,
    // not a NUL.
    const QByteArray bytes = "top=1\n"
                             "\n"
                             "[Startup]\n"
                             "GAME = 2 \n"
                             "x=\"a, b\" , c\n"
                             "\n"
                             "[Other]\n"
                             "y=@Variant(\\0)\n";
    const IniFile file = parseIni(bytes);
    // The expected text is the input again, byte for byte, blank lines included, so a change to
    // one needs the same change to the other.
    EXPECT_EQ(writeIni(file), "top=1\n\n[Startup]\nGAME = 2 \nx=\"a, b\" , c\n\n[Other]\ny=@Variant(\\0)\n");
}

} // namespace
} // namespace quarn::settings
