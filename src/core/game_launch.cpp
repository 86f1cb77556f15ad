#include "core/game_launch.h"

#include "core/command_line.h"
#include "util/deferred.h"

#include <QDateTime>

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

// What came of the presence test and, when it was asked for, the start.
struct Attempt {
    enum class Outcome { NotFound, Found, Started, NotStarted };
    Outcome outcome = Outcome::NotFound;
    QString error; // why the start failed
};

// Where a watched start reports its end; empty: the start is detached.
using EndReport = std::function<void(const platform::ProgramEnd&)>;

LaunchRefusal engineNotFound(const platform::Files& files)
{
    return { QString::fromLatin1(kEngineNotFoundMessage),
        QString::fromLatin1(kEngineNotFoundPlace).arg(files.currentFolder()) + u"\n\n"
            + QString::fromLatin1(platform::kOtherGameFolderAdvice) };
}

// The presence test, and then the start when mayStart: a plain function of the services it
// shares, run off the window's thread. A watched start sets its watch up on the window's
// thread from what the start gave back.
Attempt attemptStart(
    const LaunchServices& services, platform::ProgramStart start, bool mayStart, EndReport watchedEnd)
{
    const std::optional<QString> engine
        = services.files->findFile(QString(), QString::fromLatin1(kEngineProgram));
    if (!engine)
        return { Attempt::Outcome::NotFound, {} };
    if (!mayStart)
        return { Attempt::Outcome::Found, {} };
    // A bare name would be looked up elsewhere (PATH, the launcher's own folder), so the
    // engine is named relative to the current folder, which it inherits as it is and runs
    // in, as the IWADs are named bare. The folder's path never travels as text, which could
    // not name a folder whose name is not valid UTF-8.
    start.program = QStringLiteral(".") + platform::kFolderSeparator + *engine;
    const platform::StartResult result = watchedEnd
        ? services.processes->startWatched(start, kEarlyEndWindow, std::move(watchedEnd))
        : services.processes->startDetached(start);
    if (!result.started)
        return { Attempt::Outcome::NotStarted, result.error };
    return { Attempt::Outcome::Started, {} };
}

// What stops the launch once the engine is found: no game, or a ticked option without its
// file or name.
std::optional<LaunchRefusal> refusalBeforeStart(const OptionValues& values, const CommandLine& commandLine)
{
    // Without a game the text names no program; the list's head would otherwise be
    // taken for one.
    if (commandLine.arguments.isEmpty() || commandLine.arguments.first() != QLatin1String(kEngineProgram))
        return LaunchRefusal { QString::fromLatin1(kNoGameSelectedMessage), {} };
    if (std::optional<QString> missing = missingValue(values))
        return LaunchRefusal { *missing, {} };
    return std::nullopt;
}

// Starts the engine, or returns the message that says why nothing was started, in the
// order: engine missing, no game, a missing file or name, the start failed. Watched, the
// start reports an early failure through the host.
std::optional<LaunchRefusal> attemptLaunch(const OptionValues& values, const CommandLine& commandLine,
    const LaunchServices& services, const LaunchHost& host, bool watched)
{
    const std::chrono::milliseconds bound = services.files->readBound();
    std::optional<LaunchRefusal> before = refusalBeforeStart(values, commandLine);
    const platform::ProgramStart start {
        .program = QString(),
        .arguments = commandLine.arguments.mid(1),
        .commandLine = commandLine.text,
        .workingFolder = QString(),
        .outputFile = host.engineLog,
        .outputHeader = (QStringLiteral("Quarn Launcher started the engine on %1:\n%2\n\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate), commandLine.text))
                            .toUtf8(),
        .terminalNotice = QString::fromLatin1(kOutputGoesToNotice).arg(host.engineLog),
    };
    EndReport watchedEnd;
    if (watched)
        watchedEnd = [report = host.showEngineFailure, commandLine, log = host.engineLog](
                         const platform::ProgramEnd& end) {
            if (!report)
                return;
            if (const std::optional<LaunchRefusal> failure = earlyEndReport(end, commandLine, log))
                report(failure->message, failure->details);
        };
    platform::Deferred<Attempt> attempt
        = platform::Deferred<Attempt>::start(std::make_shared<const LaunchServices>(services), attemptStart,
            start, !before.has_value(), std::move(watchedEnd));
    const std::optional<Attempt> done = attempt.wait(bound);
    if (!done)
        return LaunchRefusal { QString::fromLatin1(kNoAnswerMessage),
            QString::fromLatin1(kNoAnswerDetails)
                .arg(QString::number(double(bound.count()) / 1000.0), services.files->currentFolder()) };
    switch (done->outcome) {
    case Attempt::Outcome::NotFound:
        return engineNotFound(*services.files);
    case Attempt::Outcome::Found:
        return before;
    case Attempt::Outcome::NotStarted:
        return LaunchRefusal { QString::fromLatin1(kEngineNotStartedMessage), done->error };
    case Attempt::Outcome::Started:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<LaunchRefusal> launchRefusal(
    const OptionValues& values, const CommandLine& commandLine, const platform::Files& files)
{
    if (!files.findFile(QString(), QString::fromLatin1(kEngineProgram)))
        return engineNotFound(files);
    return refusalBeforeStart(values, commandLine);
}

QStringList lastLines(const QByteArray& output, int count)
{
    QStringList lines = QString::fromLocal8Bit(output).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

std::optional<LaunchRefusal> earlyEndReport(
    const platform::ProgramEnd& end, const CommandLine& commandLine, const QString& engineLog)
{
    if (end.way == platform::ProgramEnd::Way::Status && end.number == 0)
        return std::nullopt;
    QString details;
    if (!engineLog.isEmpty()) {
        const QStringList lines = lastLines(end.output, kReportedOutputLines);
        details = lines.isEmpty() ? QStringLiteral("It wrote nothing to its log.\n\n")
                                  : QStringLiteral("Its last lines:\n") + lines.join(u'\n') + u"\n\n";
    }
    details += QStringLiteral("The command line:\n") + commandLine.text;
    if (!engineLog.isEmpty())
        details += QStringLiteral("\n\nThe whole log is %1; \"Open Log\" opens it.").arg(engineLog);
    return LaunchRefusal { QString::fromLatin1(kEngineFailedMessage).arg(platform::endInWords(end)),
        details };
}

void LaunchGame(const OptionValues& values, const LaunchServices& services, const LaunchHost& host)
{
    const CommandLine commandLine = BuildCommandLine(values);
    const Finish finish = finishOf(values);

    // A launch that ends the launcher starts the engine as it always has; only a launcher
    // that stays open has anyone to tell of an early failure.
    if (const std::optional<LaunchRefusal> refusal
        = attemptLaunch(values, commandLine, services, host, finish == Finish::Stay))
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
