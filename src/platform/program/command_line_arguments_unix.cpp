/*
 * Decodes the argc words of argv from the locale's encoding, keeping their number and order.
 */
#include "platform/program/command_line_arguments.h"

namespace quarn::platform {

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace quarn::platform
