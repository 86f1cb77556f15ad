/*
 * Builds the command line once, has launchRefusal() judge that same result, and prints either the
 * refusal or the text view, not the split arguments.
 */
#include "app/printed_command_line.h"

#include "core/command_line.h"
#include "core/game_launch.h"

#include <cstdio>

namespace quarn::app {

int printCommandLine(const OptionValues& values, const platform::Files& files)
{
    const CommandLine commandLine = BuildCommandLine(values);
    if (const std::optional<LaunchRefusal> refusal = launchRefusal(values, commandLine, files)) {
        QString text = QStringLiteral("quarn-launcher: ") + refusal->message + u'\n';
        if (!refusal->details.isEmpty())
            text += refusal->details + u'\n';
        static_cast<void>(std::fputs(text.toLocal8Bit().constData(), stderr));
        return 1;
    }
    // stdout may be buffered, so a full disk can show up only at the flush; a failed write gives
    // 1, as a refusal does.
    const bool written = std::fputs((commandLine.text + u'\n').toLocal8Bit().constData(), stdout) >= 0
        && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

} // namespace quarn::app
