#include "support/qt_print.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// tests/windows/argument_recorder.cpp: a program with a narrow main(), as the launcher's,
// that prints the arguments the launcher reads from its command line.
const QString kRecorder = QStringLiteral(QUARN_ARGUMENT_RECORDER);

struct ArgumentsRow {
    const char* name;
    const char* commandLineTail; // UTF-8, after the program's quoted name and a blank
    QStringList arguments;
};

void PrintTo(const ArgumentsRow& row, std::ostream* out) { *out << row.name; }

class CommandLineArguments : public ::testing::TestWithParam<ArgumentsRow> { };

// Letters outside the system's code page (Cyrillic, Greek, Han under a Western one) arrive
// whole, as do the splitting rules of Windows: quotes, blanks, backslashes before a quote.
TEST_P(CommandLineArguments, AreTheWordsAsTyped)
{
    const ArgumentsRow& row = GetParam();
    QProcess recorder;
    recorder.setProgram(kRecorder);
    recorder.setNativeArguments(QString::fromUtf8(row.commandLineTail));
    recorder.start();
    ASSERT_TRUE(recorder.waitForFinished(120000)) << "Wine may take its time, but not this long";
    ASSERT_EQ(recorder.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(recorder.exitCode(), 0);

    QStringList seen;
    const QByteArray output = recorder.readAllStandardOutput();
    for (const QByteArray& argument : output.split('\0'))
        seen << QString::fromUtf8(argument);
    seen.removeLast(); // after the last terminator
    EXPECT_EQ(seen, row.arguments);
}

INSTANTIATE_TEST_SUITE_P(Words, CommandLineArguments,
    ::testing::Values(ArgumentsRow { "none", "", {} },
        ArgumentsRow { "plain", "C:\\Games\\Quarn", { u"C:\\Games\\Quarn"_s } },
        ArgumentsRow {
            "in the code page", "C:\\Jeux\\Caf\xC3\xA9", { QString::fromUtf8("C:\\Jeux\\Caf\xC3\xA9") } },
        ArgumentsRow { "cyrillic", "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
            { QString::fromUtf8("C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") } },
        ArgumentsRow { "greek and han in quotes with a blank",
            "\"C:\\\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1 "
            "\xE6\xB8\xB8\xE6\x88\xB2\"",
            { QString::fromUtf8(
                "C:\\\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1 "
                "\xE6\xB8\xB8\xE6\x88\xB2") } },
        ArgumentsRow { "an option before the folder",
            "-style windows \"D:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\"",
            { u"-style"_s, u"windows"_s, QString::fromUtf8("D:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") } },
        ArgumentsRow { "a trailing backslash before the closing quote", "\"C:\\Games\\My Wads\\\\\" next",
            { u"C:\\Games\\My Wads\\"_s, u"next"_s } },
        ArgumentsRow { "a folder quoted with its trailing backslash", "\"C:\\Games\\My Wads\\\"",
            { u"C:\\Games\\My Wads\\"_s } },
        ArgumentsRow { "an escaped quote inside", "say\\\"so", { u"say\"so"_s } }),
    [](const ::testing::TestParamInfo<ArgumentsRow>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
