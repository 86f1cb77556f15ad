#pragma once

#include <QWidget>

namespace quarn::ui {

// Form1, the launcher's main window.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Runs the load step and shows the window.
    void start();
};

} // namespace quarn::ui
