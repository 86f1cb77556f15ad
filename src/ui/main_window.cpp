#include "ui/main_window.h"

namespace quarn::ui {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quarn Launcher"));
}

void MainWindow::start() { show(); }

} // namespace quarn::ui
