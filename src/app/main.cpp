#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarn Launcher"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));

    quarn::ui::MainWindow window;
    window.start();
    return app.exec();
}
