#include "platform/program/command_line_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace quarn::platform {

QStringList commandLineArguments(int argc, char** argv)
{
    // main() gets the same words as the system splits its command line into (Qt's entry
    // point splits it so itself), only in the code page: the two lists agree in number.
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    if (wide != nullptr && count == argc) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
    } else {
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
    }
    LocalFree(wide);
    // "C:\Games\Quarn\" as typed in a shortcut reads as C:\Games\Quarn" by the splitting
    // rules, a backslash before a quote being taken for a quote. No Windows name holds a
    // quote, so the one at the end was the folder's trailing backslash.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).endsWith(u'"')) {
            arguments[i].chop(1);
            arguments[i].append(u'\\');
        }
    }
    return arguments;
}

} // namespace quarn::platform
