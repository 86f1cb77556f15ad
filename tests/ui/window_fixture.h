#pragma once

// A main window over fake files, drives and processes, with its store in a temporary
// folder, and helpers to reach its controls by name and click them as a user does.

#include "settings/settings_store.h"
#include "support/fake_drives.h"
#include "support/fake_files.h"
#include "support/fake_processes.h"
#include "support/qt_print.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/system_colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quarn::ui::test {

using quarn::test::FakeDrives;
using quarn::test::FakeFiles;
using quarn::test::FakeProcesses;

// The palette's menu, button face and caption text colours are often alike; the tests
// give them three different ones so that a rule's colour can be told apart.
class DistinctColours {
public:
    DistinctColours()
        : m_saved(QApplication::palette())
    {
        QPalette palette = m_saved;
        palette.setColor(QPalette::Window, QColor(0xd4, 0xc8, 0xa0));
        palette.setColor(QPalette::Button, QColor(0x90, 0x98, 0xc8));
        palette.setColor(QPalette::Base, QColor(0xf8, 0xff, 0xf0));
        QApplication::setPalette(palette);
    }
    ~DistinctColours() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { files.setFiles(files.currentFolder(), {}); }

    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        ASSERT_NE(systemColour(SystemColour::Menu), systemColour(SystemColour::ButtonFace));
        ASSERT_NE(systemColour(SystemColour::Menu), systemColour(SystemColour::CaptionText));
        ASSERT_NE(systemColour(SystemColour::ButtonFace), systemColour(SystemColour::CaptionText));
        reopenWindow();
    }

    // A new window in place of the old one, for a table of cases that each start afresh.
    void reopenWindow()
    {
        window.reset();
        window = std::make_unique<MainWindow>(fakePlatform(), store);
    }

    // A new window over the store as it is now, started as the program starts it: the
    // window reads the store once, as it is made.
    void startAfresh()
    {
        reopenWindow();
        window->start();
    }

    // The fakes, shared as the window shares its services with its reads.
    platform::Platform fakePlatform() const { return { sharedFiles, sharedDrives, sharedProcesses }; }

    void TearDown() override { window.reset(); }

    QString storeFile() const { return tempDir.filePath(QStringLiteral("Velmarun.ini")); }

    template <typename T = QWidget> T& get(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            throw std::runtime_error("no control " + name.toStdString());
        return *widget;
    }
    // Object names are plain ASCII, written in the tables as they are in the form.
    template <typename T = QWidget> T& get(const char* name) const
    {
        return get<T>(QString::fromLatin1(name));
    }

    // Shows the window on the page that holds widget and clicks it where a user would:
    // on the box of a check box or option button, in the middle of anything else.
    void click(QWidget& widget)
    {
        auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
        for (QWidget* up = &widget; up; up = up->parentWidget())
            if (tabs.indexOf(up) >= 0)
                tabs.setCurrentWidget(up);
        window->show();
        const bool boxed = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
        QTest::mouseClick(
            &widget, Qt::LeftButton, {}, boxed ? QPoint(6, widget.height() / 2) : widget.rect().center());
    }

    void click(const QString& name) { click(get(name)); }
    void click(const char* name) { click(get(name)); }

    // Runs the event loop until done, for what the window does once it has been seen: the
    // offscreen platform exposes a shown window within a few rounds. Bounded by rounds, not
    // by time, so a busy machine cannot change the verdict.
    template <typename Done> bool processEventsUntil(Done done)
    {
        for (int round = 0; round < 1000 && !done(); ++round)
            QCoreApplication::processEvents();
        return done();
    }

    DistinctColours colours;
    QTemporaryDir tempDir;
    settings::SettingsStore store { storeFile() };
    std::shared_ptr<FakeFiles> sharedFiles = std::make_shared<FakeFiles>();
    std::shared_ptr<FakeDrives> sharedDrives = std::make_shared<FakeDrives>();
    std::shared_ptr<FakeProcesses> sharedProcesses = std::make_shared<FakeProcesses>();
    FakeFiles& files = *sharedFiles;
    FakeDrives& drives = *sharedDrives;
    FakeProcesses& processes = *sharedProcesses;
    std::unique_ptr<MainWindow> window;
};

} // namespace quarn::ui::test
