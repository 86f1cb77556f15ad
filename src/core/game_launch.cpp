#include "core/game_launch.h"

#include "core/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace quarn {

namespace {

enum class Finish { Stay, Close, CloseAndSave };

// Only the two exact combinations end the launcher. A greyed "Save Settings on exit" (2)
// is neither of them, so with "Close Launcher on launch" ticked the launcher still stays:
// a greyed box counts as off, as everywhere else.
Finish finishOf(const OptionValues& values)
{
    if (values.number(Option::CloseLauncherOnLaunch) != 1)
        return Finish::Stay;
    switch (values.number(Option::SaveSettingsOnExit)) {
    case 0:
        return Finish::Close;
    case 1:
        return Finish::CloseAndSave;
    default:
        return Finish::Stay;
    }
}

// What a ticked option needs before the launch may start: its file selected or its name
// typed. A box counts only at exactly 1, so a greyed one asks for nothing; a demo mode
// counts only while the demo options are enabled. Checked in this order.
struct RequiredValue {
    Option box;
    std::span<const Option> modes; // one of them selected as well; empty: the box alone
    Option value;                  // the selected file's name or the typed text
    const char* message;
};

constexpr std::array kPlaybackModes { Option::Op14, Option::Op15, Option::Op16 };
constexpr std::array kRecordMode { Option::Op13 };

constexpr std::array<RequiredValue, 4> kRequiredValues { {
    { Option::Pwad, {}, Option::PwadUse, kNoPwadMessage },
    { Option::Deh, {}, Option::DehUse, kNoPatchMessage },
    { Option::EnabDemo, kPlaybackModes, Option::List3, kNoDemoMessage },
    { Option::EnabDemo, kRecordMode, Option::Text8, kNoDemoNameMessage },
} };

std::optional<QString> missingValue(const OptionValues& values)
{
    for (const RequiredValue& required : kRequiredValues) {
        if (!values.on(required.box))
            continue;
        const bool modeSelected = required.modes.empty()
            || std::any_of(required.modes.begin(), required.modes.end(),
                [&values](Option mode) { return values.on(mode); });
        if (modeSelected && values.text(required.value).isEmpty())
            return QString::fromLatin1(required.message);
    }
    return std::nullopt;
}

struct Refusal {
    QString message;
    QString details;
};

// Starts the engine, or returns the message that says why nothing was started.
std::optional<Refusal> attemptLaunch(const OptionValues& values, const CommandLine& commandLine,
    const platform::Files& files, platform::Processes& processes)
{
    const std::optional<QString> engine = files.findFile(QString(), QString::fromLatin1(kEngineProgram));
    if (!engine)
        return Refusal { QString::fromLatin1(kEngineNotFoundMessage),
            QString::fromLatin1(kEngineNotFoundPlace).arg(files.currentFolder()) + u"\n\n"
                + QString::fromLatin1(platform::kOtherGameFolderAdvice) };
    // Without a game the text names no program; the list's head would otherwise be
    // taken for one.
    if (commandLine.arguments.isEmpty() || commandLine.arguments.first() != QLatin1String(kEngineProgram))
        return Refusal { QString::fromLatin1(kNoGameSelectedMessage), {} };
    if (std::optional<QString> missing = missingValue(values))
        return Refusal { *missing, {} };

    // A bare name would be looked up elsewhere (PATH, the launcher's own folder), so the
    // engine is named relative to the current folder, which it inherits as it is and runs
    // in, as the IWADs are named bare. The folder's path never travels as text, which could
    // not name a folder whose name is not valid UTF-8.
    const platform::StartResult result = processes.startDetached({
        .program = QStringLiteral(".") + platform::kFolderSeparator + *engine,
        .arguments = commandLine.arguments.mid(1),
        .commandLine = commandLine.text,
        .workingFolder = QString(),
    });
    if (!result.started)
        return Refusal { QString::fromLatin1(kEngineNotStartedMessage), result.error };
    return std::nullopt;
}

} // namespace

void LaunchGame(const OptionValues& values, const platform::Files& files, platform::Processes& processes,
    const LaunchHost& host)
{
    const CommandLine commandLine = BuildCommandLine(values);
    const Finish finish = finishOf(values);

    if (const std::optional<Refusal> refusal = attemptLaunch(values, commandLine, files, processes))
        host.showMessage(refusal->message, refusal->details);

    switch (finish) {
    case Finish::Stay:
        return;
    case Finish::CloseAndSave:
        host.saveAllSettings();
        [[fallthrough]];
    case Finish::Close:
        host.endAtOnce();
        return;
    }
}

} // namespace quarn
