// The window's buttons: "Launch Game" starts the engine with the command line built from
// the controls, "Save Settings" writes the store, and what the user is told when either fails.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "core/game_launch.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace quarn::ui::test {
namespace {

constexpr GameCatalogue::Presence kAllPresent { true, true, true, true, true, true };

struct Message {
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class WindowActions : public WindowTest {
protected:
    // The typical launch, set the way the startup and the user set it.
    void chooseTypicalLaunch()
    {
        window->fillGameList(GameCatalogue::GameListCaptions(kAllPresent));
        window->fillSkillList(GameCatalogue::SkillCaptions());
        window->selectByTextAt(Option::Game, 2);  // DOOM II
        window->selectByTextAt(Option::Level, 6); // MAP07
        window->selectByTextAt(Option::Skill, 3); // Ultra-Violence
        click("Check3");                          // Fast Monsters
        click("Option4");                         // 640 x 480
        click("Option9");                         // 8 bit (default)
    }

    // Clicks a button and answers the message box it shows, if any, with OK. The watch
    // runs inside the box's own event loop, for as long as the click lasts.
    std::optional<Message> clickAndAnswer(const QString& name)
    {
        std::optional<Message> seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = Message { box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                    box->standardButtons() };
                box->accept();
            }
        });
        watch.start(0);
        click(name);
        return seen;
    }
};

TEST_F(WindowActions, LaunchGameStartsTheEngineWithTheTypicalArguments)
{
    files.addFile("", "quarn.exe");
    chooseTypicalLaunch();
    EXPECT_FALSE(clickAndAnswer("Command1"));

    ASSERT_EQ(processes.starts().size(), 1u);
#ifdef Q_OS_WIN
    EXPECT_EQ(processes.starts()[0].program, ".\\quarn.exe");
#else
    EXPECT_EQ(processes.starts()[0].program, "./quarn.exe");
#endif
    EXPECT_EQ(processes.starts()[0].arguments,
        QStringList({ "-iwad", "doom2.wad", "-fastmonsters", "-width", "640", "-height", "480", "-bpp", "8",
            "-warp", "07", "-skill", "4" }));
    EXPECT_FALSE(window->endedAtOnce());
}

TEST_F(WindowActions, AMissingEngineIsReportedInAPlainMessageBox)
{
    chooseTypicalLaunch();
    const std::optional<Message> message = clickAndAnswer("Command1");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Quarn Launcher");
    EXPECT_EQ(message->text, "Error: QUARN.EXE could not be found.");
#ifdef Q_OS_WIN
    const QString advice = "To play from another game folder, enter that folder in the \"Start in\" field of "
                           "the shortcut that starts the launcher (right-click the shortcut and choose "
                           "\"Properties\"), or run the installer again and choose that folder on its game "
                           "folder page.";
#else
    const QString advice = "To play from another game folder, start the launcher as \"quarn-launcher "
                           "FOLDER\", or open that folder with Quarn Launcher (\"Open With\") in a file "
                           "manager.";
#endif
    EXPECT_EQ(message->informativeText,
        "The launcher looked for quarn.exe in its game folder:\n" + files.currentFolder() + "\n\n" + advice);
    EXPECT_EQ(message->icon, QMessageBox::NoIcon);
    EXPECT_EQ(message->buttons, QMessageBox::Ok);
    EXPECT_TRUE(processes.starts().empty());
    EXPECT_FALSE(window->endedAtOnce());
}

// Each way a ticked list can be left with nothing selected: never clicked, a stored position
// beyond the list, an empty folder. The launch starts nothing and says what is missing.
TEST_F(WindowActions, ATickedListWithNothingSelectedStartsNothing)
{
    struct Case {
        const char* name;
        QString box;
        Option list;
        QStringList files;
        int storedPosition; // -2: the list is left as it was filled
        QString message;
    };
    const QString noPwad = "Error: no PWAD file is selected.";
    const QString noPatch = "Error: no DeHackEd patch is selected.";
    const Case cases[] = {
        { "PWAD list never clicked", "Check1", Option::PwadUse, { "a.wad", "b.wad" }, -2, noPwad },
        { "PWAD position beyond the list", "Check1", Option::PwadUse, { "a.wad", "b.wad" }, 5, noPwad },
        { "PWAD folder empty", "Check1", Option::PwadUse, {}, 0, noPwad },
        { "patch list never clicked", "Check13", Option::DehUse, { "fun.deh" }, -2, noPatch },
        { "patch folder empty", "Check13", Option::DehUse, {}, 0, noPatch },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenWindow();
        files.setFiles("/maps", c.files);
        files.addFile("", "quarn.exe");
        chooseTypicalLaunch();
        window->setFolder(c.list == Option::PwadUse ? Option::PwadPath : Option::DehPath, "/maps");
        if (c.storedPosition != -2)
            window->selectFilePosition(c.list, c.storedPosition);
        click(c.box);
        const std::size_t startsBefore = processes.starts().size();

        const std::optional<Message> message = clickAndAnswer("Command1");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->title, "Quarn Launcher");
        EXPECT_EQ(processes.starts().size(), startsBefore);
        EXPECT_FALSE(window->endedAtOnce());
    }
}

TEST_F(WindowActions, ALaunchThatClosesTheLauncherEndsAtOnceWithoutSaving)
{
    files.addFile("", "quarn.exe");
    chooseTypicalLaunch();
    click("Check17"); // Close Launcher on launch
    EXPECT_FALSE(clickAndAnswer("Command1"));
    EXPECT_EQ(processes.starts().size(), 1u);
    EXPECT_TRUE(window->endedAtOnce());
    EXPECT_FALSE(QFile::exists(storeFile()));
}

TEST_F(WindowActions, SaveSettingsWritesTheControlsToTheStore)
{
    chooseTypicalLaunch();
    window->setText(Option::Txt6, "abc");
    EXPECT_FALSE(clickAndAnswer("Command2"));

    const settings::SettingsStore written(storeFile());
    EXPECT_EQ(written.read("FASTMONSTERS", "absent"), "1");
    EXPECT_EQ(written.read("GAME", "absent"), "2");
    EXPECT_EQ(written.read("LEVEL", "absent"), "6");
    EXPECT_EQ(written.read("OP4", "absent"), "1");
    EXPECT_EQ(written.read("OP13", "absent"), "1");
    EXPECT_EQ(written.read("TXT6", "absent"), "abc");
    EXPECT_EQ(written.read("PWADPATH", "absent"), files.currentFolder());
}

TEST_F(WindowActions, ARefusedSaveIsReported)
{
    // The store's folder is a plain file, so nothing can be written there.
    QFile blocker(tempDir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::SettingsStore refusing(tempDir.filePath("blocked/Velmarun.ini"));
    window = std::make_unique<MainWindow>(platform::Platform { &files, &drives, &processes }, refusing);

    const std::optional<Message> message = clickAndAnswer("Command2");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Error: the settings could not be saved.");
    EXPECT_EQ(message->informativeText, "Not a directory"); // the system's reason, below the message
    EXPECT_EQ(message->title, "Quarn Launcher");
    window.reset(); // before the store it refers to
}

TEST_F(WindowActions, ASaveRefusedWithAReasonShowsTheReasonBelowTheMessage)
{
    quarn::test::FakeStoreFiles storeFiles;
    storeFiles.refuseWritesWith("No space left on device");
    settings::SettingsStore refusing(storeFile(), storeFiles);
    window = std::make_unique<MainWindow>(platform::Platform { &files, &drives, &processes }, refusing);

    const std::optional<Message> message = clickAndAnswer("Command2");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Error: the settings could not be saved.");
    EXPECT_EQ(message->informativeText, "No space left on device");
    EXPECT_FALSE(QFile::exists(storeFile()));
    window.reset(); // before the store it refers to
}

} // namespace
} // namespace quarn::ui::test
