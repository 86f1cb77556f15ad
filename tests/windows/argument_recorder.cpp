// Prints the arguments the launcher reads from its command line, the program's own name
// left out, each in UTF-8 and ended by a NUL. A narrow main(), as the launcher's own, so
// that the C runtime hands it the arguments in the system's code page.
#include "platform/program/command_line_arguments.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const QStringList arguments = quarn::platform::commandLineArguments(argc, argv);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray bytes = arguments.at(i).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()) + 1, stdout); // with its NUL
    }
    return 0;
}
