#include "app/program_arguments.h"
#include "platform/command_line_arguments.h"
#include "platform/platform.h"
#include "platform/program_exit.h"
#include "platform/standard_streams.h"
#include "settings/settings_store.h"
#include "ui/accessible_factory.h"
#include "ui/main_window.h"

#include <QApplication>

#include <vector>

int main(int argc, char** argv)
{
    quarn::platform::openMissingStandardStreams();
    // The command line as typed: QApplication takes its own options out of argv.
    QList<QByteArray> given;
    for (int i = 0; i < argc; ++i)
        given << QByteArray(argv[i]);
    const QStringList typed = quarn::platform::commandLineArguments(argc, argv);
    // Usage and version show no window. Qt's minimal platform starts without a display, in
    // a terminal over ssh say, where the usual one would abort the program.
    const bool informationOnly = quarn::app::asksForInformation(typed);
    if (informationOnly)
        qputenv("QT_QPA_PLATFORM", "minimal");
    // The game folder is entered before the store or any folder is read, and a bad argument
    // ends the program before Qt needs the display: without one it still ends with its one
    // line and status 2.
    else if (const std::optional<int> status
        = quarn::app::takeArguments(quarn::app::withoutQtOptions(typed), given))
        return *status;

    // QApplication keeps argc and argv for its lifetime, and takes its options out of them.
    QList<QByteArray> qtArguments = informationOnly ? quarn::app::withoutPlatformChoice(given) : given;
    std::vector<char*> qtArgv;
    for (QByteArray& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArguments.size());
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Quarn Launcher"));
    QApplication::setApplicationVersion(QStringLiteral(QUARN_VERSION));
    // Lets desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnlauncher.QuarnLauncher"));
    quarn::ui::installAccessibleInterfaces();

    if (informationOnly) {
        // The minimal platform leaves the display's own options (-display :0, -name, -visual)
        // in the arguments, where the launcher's parser would take them for its own.
        if (const std::optional<int> status
            = quarn::app::takeArguments(quarn::app::withoutQtOptions(QApplication::arguments())))
            return *status;
        // Qt took --help as the value of one of its options: -style --help
        quarn::app::showInformation(typed);
    }

    quarn::settings::SettingsStore store;
    quarn::ui::MainWindow window(quarn::platform::Platform {}, store);
    window.start();
    return quarn::platform::programExit(QApplication::exec());
}
