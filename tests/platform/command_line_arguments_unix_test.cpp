// The program's arguments as the system gave them, the program's own name first, each
// read as the locale's text.

#include "platform/program/command_line_arguments.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

TEST(CommandLineArguments, GivesEveryArgumentInOrderFromTheProgramsName)
{
    std::array<char, 15> program { "quarn-launcher" };
    std::array<char, 16> folder { "/games/doom two" };
    std::array<char, 3> dash { "--" };
    std::array<char*, 4> argv { program.data(), folder.data(), dash.data(), nullptr };
    EXPECT_EQ(commandLineArguments(3, argv.data()),
        QStringList({ u"quarn-launcher"_s, u"/games/doom two"_s, u"--"_s }));
}

} // namespace
} // namespace quarn::platform
