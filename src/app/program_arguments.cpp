#include "app/program_arguments.h"

#include "platform/files/game_folder.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quarn::app {

int refuse(const QString& reason)
{
    const QString line
        = QStringLiteral("quarn-launcher: ") + reason + QStringLiteral(" See quarn-launcher --help.\n");
    // A line that stderr will not take has nowhere else to go; the status still tells.
    static_cast<void>(std::fputs(line.toLocal8Bit().constData(), stderr));
    return kUsageError;
}

namespace {

// The launcher's own options and argument, the same for the typed and the Qt-read command line.
class LauncherParser final {
public:
    LauncherParser()
        : m_help(m_parser.addHelpOption())
        , m_version(m_parser.addVersionOption())
    {
        m_parser.setApplicationDescription(
            QStringLiteral("Starts the Quarn DOOM engine with a chosen game, level, skill and options.\n"
                           "FOLDER is the game folder, the one that holds quarn.exe and the IWAD files;\n"
                           "without it the launcher uses the folder it is started in."));
        // "-dash" is one option of that name, as the user typed it, and never -d -a -s -h:
        // that reading would take a folder named with a dash for a request for the usage.
        m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        m_parser.addOption(m_printCommandLine);
        m_parser.addPositionalArgument(QStringLiteral("FOLDER"),
            QStringLiteral("The game folder to start in."), QStringLiteral("[FOLDER]"));
    }

    QCommandLineParser& parser() { return m_parser; }
    bool asksForHelp() const { return m_parser.isSet(m_help); }
    // The usage with Qt's own options, such as -style, added.
    bool asksForFullHelp() const { return m_parser.isSet(QStringLiteral("help-all")); }
    bool asksForVersion() const { return m_parser.isSet(m_version); }
    bool asksForInformation() const { return asksForHelp() || asksForFullHelp() || asksForVersion(); }
    bool asksForCommandLine() const { return m_parser.isSet(m_printCommandLine); }

    // Prints what was asked for and ends the program; returns when nothing was.
    void showInformation(const QStringList& arguments)
    {
        if (asksForHelp())
            m_parser.showHelp(0);
        if (asksForFullHelp()) // the parser prints the full usage only while it processes
            m_parser.process(QStringList { arguments.value(0), QStringLiteral("--help-all") });
        if (asksForVersion())
            m_parser.showVersion();
    }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_printCommandLine { QStringLiteral("print-command-line"),
        QStringLiteral("Prints the command line that \"Launch Game\" would start with the saved settings, "
                       "and shows no window.") };
};

} // namespace

ProgramArguments readArguments(const QStringList& arguments)
{
    using Request = ProgramArguments::Request;
    LauncherParser launcher;
    QCommandLineParser& parser = launcher.parser();
    if (!parser.parse(arguments))
        return { Request::Refusal, {}, parser.errorText() };
    if (launcher.asksForInformation())
        return { Request::Information, {}, {} };
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return { Request::Refusal, {},
            QStringLiteral("Only one FOLDER may be given, not %1.").arg(folders.size()) };
    if (folders.isEmpty())
        return { Request::Start, std::nullopt, {} };
    return { Request::Start, folders.first(), {} };
}

std::optional<QString> enterGameFolder(const QString& folder, const QList<QByteArray>& systemArguments)
{
    // The folder comes last as a rule, after any option whose value reads the same.
    const auto named = std::find_if(systemArguments.rbegin(), systemArguments.rend(),
        [&folder](const QByteArray& argument) { return QString::fromLocal8Bit(argument) == folder; });
    const platform::FolderEntry entry = named != systemArguments.rend() ? platform::enterFolderNamed(*named)
                                                                        : platform::enterFolder(folder);
    switch (entry) {
    case platform::FolderEntry::Entered:
        return std::nullopt;
    case platform::FolderEntry::Missing:
        return QStringLiteral("The folder '%1' does not exist.").arg(folder);
    case platform::FolderEntry::NotAFolder:
        return QStringLiteral("'%1' is not a folder.").arg(folder);
    case platform::FolderEntry::Refused:
        break;
    }
    return QStringLiteral("The folder '%1' cannot be entered.").arg(folder);
}

QStringList withoutQtOptions(const QStringList& typedArguments, QtOptionValues values)
{
    // Qt 6's own options, of QGuiApplication, QApplication and the X11 platform; "--name"
    // is taken as "-name". A "=" joins the value of -style, -stylesheet and -qmljsdebugger.
    static const QStringList withValue { QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("geometry"), QStringLiteral("qwindowtitle"), QStringLiteral("title"),
        QStringLiteral("qwindowicon"), QStringLiteral("icon"), QStringLiteral("session"),
        QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("visual"), QStringLiteral("style"),
        QStringLiteral("stylesheet") };
    static const QStringList alone { QStringLiteral("reverse"), QStringLiteral("widgetcount"),
        QStringLiteral("testability"), QStringLiteral("nograb"), QStringLiteral("dograb"),
        QStringLiteral("qdevel"), QStringLiteral("qdebug") };
    static const QStringList joined { QStringLiteral("style="), QStringLiteral("stylesheet="),
        QStringLiteral("qmljsdebugger=") };

    QStringList own;
    for (qsizetype i = 0; i < typedArguments.size(); ++i) {
        const QString& argument = typedArguments.at(i);
        if (i == 0) { // the program
            own << argument;
            continue;
        }
        if (argument == QLatin1String("--")) { // the rest are folders, whatever they begin with
            own << typedArguments.mid(i);
            break;
        }
        QStringView option(argument);
        if (option.startsWith(u"--"))
            option = option.mid(2);
        else if (option.startsWith(u'-'))
            option = option.mid(1);
        else {
            own << argument;
            continue;
        }
        if (withValue.contains(option) && i + 1 < typedArguments.size()) {
            if (values == QtOptionValues::Drop)
                ++i;
            continue;
        }
        if (alone.contains(option))
            continue;
        if (std::any_of(
                joined.begin(), joined.end(), [&](const QString& start) { return option.startsWith(start); }))
            continue;
        own << argument;
    }
    return own;
}

QList<QByteArray> withoutPlatformChoice(const QList<QByteArray>& systemArguments)
{
    QList<QByteArray> kept;
    for (qsizetype i = 0; i < systemArguments.size(); ++i) {
        const QByteArray& argument = systemArguments.at(i);
        if (i > 0 && argument == "--") {
            kept << systemArguments.mid(i);
            break;
        }
        if (i > 0 && (argument == "-platform" || argument == "--platform")) {
            ++i; // and its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

bool commandLineAsked(const QStringList& arguments)
{
    LauncherParser launcher;
    return launcher.parser().parse(arguments) && launcher.asksForCommandLine();
}

Information informationAsked(const QStringList& typedArguments)
{
    // Qt's own options are left out, as -reverse would read as -r -e -v...; anything else
    // unknown the parser notes and reads on.
    LauncherParser launcher;
    launcher.parser().parse(withoutQtOptions(typedArguments, QtOptionValues::Keep));
    if (!launcher.asksForInformation())
        return Information::None;
    // --help is answered before --help-all.
    return launcher.asksForFullHelp() && !launcher.asksForHelp() ? Information::UsageWithQtOptions
                                                                 : Information::UsageOrVersion;
}

void showInformation(const QStringList& typedArguments)
{
    LauncherParser launcher;
    launcher.parser().parse(typedArguments);
    launcher.showInformation(typedArguments);
    // As Qt's own showHelp() ends the program.
    std::exit(0); // NOLINT(concurrency-mt-unsafe): the only thread; no window or read has started
}

} // namespace quarn::app
