#include "app/printed_command_line.h"
#include "app/program_arguments.h"
#include "platform/platform.h"
#include "platform/program/command_line_arguments.h"
#include "platform/program/file_size_limit.h"
#include "platform/program/program_exit.h"
#include "platform/program/standard_streams.h"
#include "settings/settings_store.h"
#include "ui/accessibility/accessible_factory.h"
#include "ui/accessibility/focus_mark_style.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/toolkit_translations.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

// What the launcher's own arguments ask for, done: the usage or the version printed (which
// ends the program), the game folder entered. nullopt when the window may start, otherwise
// the status the program ends with after one line on stderr.
std::optional<int> actOn(
    const quarn::app::ProgramArguments& read, const QStringList& own, const QList<QByteArray>& given)
{
    using Request = quarn::app::ProgramArguments::Request;
    if (read.request == Request::Refusal)
        return quarn::app::refuse(read.reason);
    if (read.request == Request::Information)
        quarn::app::showInformation(own);
    if (!read.folder)
        return std::nullopt;
    if (const std::optional<QString> reason = quarn::app::enterGameFolder(*read.folder, given))
        return quarn::app::refuse(*reason);
    return std::nullopt;
}

// Prints the usage or the version and ends the program. Starting a GUI application looks
// for a sandbox's marker in the runtime folder, and Qt warns on stderr where
// XDG_RUNTIME_DIR is not set; so only the usage with Qt's own options, which a GUI
// application alone knows, starts one, and the usage and the version print their own text
// alone.
[[noreturn]] void answerInformation(
    quarn::app::Information asked, const QStringList& typed, int& qtArgc, char** qtArgv)
{
    std::unique_ptr<QCoreApplication> app;
    if (asked == quarn::app::Information::UsageWithQtOptions) {
        // Qt's minimal platform starts without a display, in a terminal over ssh say, where
        // the usual one would abort the program.
        qputenv("QT_QPA_PLATFORM", "minimal");
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    }
    // Qt's own options left in the arguments (all of them for a core application; the
    // display's -display :0, -name, -visual on the minimal platform) are not the launcher's.
    const QStringList own = quarn::app::withoutQtOptions(QCoreApplication::arguments());
    if (const std::optional<int> status = actOn(quarn::app::readArguments(own), own, {}))
        std::exit(*status); // NOLINT(concurrency-mt-unsafe): the only thread; no window or read has started
    // Qt took --help as the value of one of its options: -style --help
    quarn::app::showInformation(typed);
}

} // namespace

int main(int argc, char** argv)
{
    quarn::platform::openMissingStandardStreams();
    quarn::platform::reportWritesPastTheFileSizeLimit();
    // The command line as typed: QApplication takes its own options out of argv.
    QList<QByteArray> given;
    for (int i = 0; i < argc; ++i)
        given << QByteArray(argv[i]);
    const QStringList typed = quarn::platform::commandLineArguments(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quarn Launcher"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARN_VERSION));
    // Usage and version show no window.
    const quarn::app::Information asked = quarn::app::informationAsked(typed);
    // The game folder is entered before the store or any folder is read, and a bad argument
    // ends the program before Qt needs the display: without one it still ends with its one
    // line and status 2.
    if (asked == quarn::app::Information::None) {
        const QStringList own = quarn::app::withoutQtOptions(typed);
        if (const std::optional<int> status = actOn(quarn::app::readArguments(own), own, given))
            return *status;
    }

    // The command line is printed from a window that is never shown, on Qt's platform
    // without a display, so that it is exactly what that window's "Launch Game" would start.
    const bool printOnly = asked == quarn::app::Information::None
        && quarn::app::commandLineAsked(quarn::app::withoutQtOptions(typed));
    if (printOnly)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // QApplication keeps argc and argv for its lifetime, and takes its options out of them.
    QList<QByteArray> qtArguments = asked == quarn::app::Information::None && !printOnly
        ? given
        : quarn::app::withoutPlatformChoice(given);
    std::vector<char*> qtArgv;
    for (QByteArray& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArguments.size());
    if (asked != quarn::app::Information::None)
        answerInformation(asked, typed, qtArgc, qtArgv.data());

    QApplication app(qtArgc, qtArgv.data());
    if (printOnly) {
        quarn::settings::SettingsStore store;
        const quarn::platform::Platform platform;
        quarn::ui::MainWindow window(platform, store);
        window.restore();
        return quarn::app::printCommandLine(window.values(), *platform.files);
    }
    // Lets desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnlauncher.QuarnLauncher"));
    quarn::ui::installAccessibleInterfaces();
    quarn::ui::installFocusMarks();
    // The captions are English and the controls are placed for them: the window keeps its
    // left-to-right layout in a right-to-left session, and under -reverse.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const std::unique_ptr<QTranslator> toolkitTexts = quarn::ui::toolkitTranslator(QLocale());
    if (toolkitTexts)
        QCoreApplication::installTranslator(toolkitTexts.get());

    quarn::settings::SettingsStore store;
    quarn::ui::MainWindow window(quarn::platform::Platform {}, store);
    window.start();
    return quarn::platform::programExit(QApplication::exec());
}
