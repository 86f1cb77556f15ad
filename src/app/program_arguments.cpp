#include "app/program_arguments.h"

#include "platform/game_folder.h"

#include <QCommandLineParser>

#include <cstdio>

namespace quarn::app {

namespace {

int refuse(const QString& reason)
{
    const QString line
        = QStringLiteral("quarn-launcher: ") + reason + QStringLiteral(" See quarn-launcher --help.\n");
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return kUsageError;
}

} // namespace

std::optional<int> takeArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Starts the Quarn DOOM engine with a chosen game, level, skill and options.\n"
                       "FOLDER is the game folder, the one that holds quarn.exe and the IWAD files;\n"
                       "without it the launcher uses the folder it is started in."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"), QStringLiteral("The game folder to start in."), QStringLiteral("[FOLDER]"));

    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return refuse(QStringLiteral("Only one FOLDER may be given, not %1.").arg(folders.size()));
    if (folders.isEmpty())
        return std::nullopt;

    const QString& folder = folders.first();
    switch (platform::enterFolder(folder)) {
    case platform::FolderEntry::Entered:
        return std::nullopt;
    case platform::FolderEntry::Missing:
        return refuse(QStringLiteral("The folder '%1' does not exist.").arg(folder));
    case platform::FolderEntry::NotAFolder:
        return refuse(QStringLiteral("'%1' is not a folder.").arg(folder));
    case platform::FolderEntry::Refused:
        return refuse(QStringLiteral("The folder '%1' cannot be entered.").arg(folder));
    }
    return refuse(QStringLiteral("The folder '%1' cannot be entered.").arg(folder));
}

} // namespace quarn::app
