#include "app/program_arguments.h"
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarn Launcher"));
    QApplication::setApplicationVersion(QStringLiteral(QUARN_VERSION));
    // Lets desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnlauncher.QuarnLauncher"));

    // The game folder is entered before the store or any folder is read.
    if (const std::optional<int> status = quarn::app::takeArguments(QApplication::arguments()))
        return *status;

    quarn::settings::SettingsStore store;
    quarn::ui::MainWindow window(quarn::platform::Platform {}, store);
    window.start();
    return app.exec();
}
