#include "platform/platform.h"
#include "settings/settings_store.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarn Launcher"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    // Lets desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnlauncher.QuarnLauncher"));

    quarn::settings::SettingsStore store;
    quarn::ui::MainWindow window(quarn::platform::Platform {}, store);
    window.start();
    return app.exec();
}
