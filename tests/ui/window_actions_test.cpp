// The window's buttons: "Launch Game" starts the engine with the command line built from
// the controls, "Save Settings" writes the store, and what the user is told when either fails.

#include "window_fixture.h"

#include "support/fake_store_files.h"

#include "core/game_catalogue.h"
#include "core/game_launch.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::StringLiterals;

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
        click(u"Check3"_s);                       // Fast Monsters
        click(u"Option4"_s);                      // 640 x 480
        click(u"Option9"_s);                      // 8 bit (default)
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
    files.addFile(u""_s, u"quarn.exe"_s);
    chooseTypicalLaunch();
    EXPECT_FALSE(clickAndAnswer(u"Command1"_s));

    ASSERT_EQ(processes.starts().size(), 1u);
#ifdef Q_OS_WIN
    EXPECT_EQ(processes.starts()[0].program, u".\\quarn.exe"_s);
#else
    EXPECT_EQ(processes.starts()[0].program, u"./quarn.exe"_s);
#endif
    EXPECT_EQ(processes.starts()[0].arguments,
        QStringList({ u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s, u"-height"_s,
            u"480"_s, u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s }));
    EXPECT_FALSE(window->endedAtOnce());
}

TEST_F(WindowActions, AMissingEngineIsReportedInAPlainMessageBox)
{
    chooseTypicalLaunch();
    const std::optional<Message> message = clickAndAnswer(u"Command1"_s);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, u"Quarn Launcher"_s);
#ifdef Q_OS_WIN
    const QString advice
        = u"To play from another game folder, enter that folder in the \"Start in\" field of "
          "the shortcut that starts the launcher (right-click the shortcut and choose "
          "\"Properties\"), or run the installer again and choose that folder on its game "
          "folder page."_s;
#else
    const QString advice = u"To play from another game folder, start the launcher as \"quarn-launcher "
                           "FOLDER\", or open that folder with Quarn Launcher (\"Open With\") in a file "
                           "manager."_s;
#endif
    EXPECT_EQ(message->text, u"Error: QUARN.EXE could not be found."_s);
    EXPECT_EQ(message->informativeText,
        u"The launcher looked for quarn.exe in its game folder:\n"_s + files.currentFolder() + u"\n\n"_s
            + advice);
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
    const QString noPwad = u"Error: no PWAD file is selected."_s;
    const QString noPatch = u"Error: no DeHackEd patch is selected."_s;
    const Case cases[] = {
        { "PWAD list never clicked", u"Check1"_s, Option::PwadUse, { u"a.wad"_s, u"b.wad"_s }, -2, noPwad },
        { "PWAD position beyond the list", u"Check1"_s, Option::PwadUse, { u"a.wad"_s, u"b.wad"_s }, 5,
            noPwad },
        { "PWAD folder empty", u"Check1"_s, Option::PwadUse, {}, 0, noPwad },
        { "patch list never clicked", u"Check13"_s, Option::DehUse, { u"fun.deh"_s }, -2, noPatch },
        { "patch folder empty", u"Check13"_s, Option::DehUse, {}, 0, noPatch },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenWindow();
        files.setFiles(u"/maps"_s, c.files);
        files.addFile(u""_s, u"quarn.exe"_s);
        chooseTypicalLaunch();
        window->setFolder(c.list == Option::PwadUse ? Option::PwadPath : Option::DehPath, u"/maps"_s);
        if (c.storedPosition != -2)
            window->selectFilePosition(c.list, c.storedPosition);
        click(c.box);
        const std::size_t startsBefore = processes.starts().size();

        const std::optional<Message> message = clickAndAnswer(u"Command1"_s);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->title, u"Quarn Launcher"_s);
        EXPECT_EQ(processes.starts().size(), startsBefore);
        EXPECT_FALSE(window->endedAtOnce());
    }
}

TEST_F(WindowActions, ALaunchThatClosesTheLauncherEndsAtOnceWithoutSaving)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    chooseTypicalLaunch();
    click(u"Check17"_s); // Close Launcher on launch
    EXPECT_FALSE(clickAndAnswer(u"Command1"_s));
    EXPECT_EQ(processes.starts().size(), 1u);
    EXPECT_TRUE(window->endedAtOnce());
    EXPECT_FALSE(QFile::exists(storeFile()));
}

TEST_F(WindowActions, SaveSettingsWritesTheControlsToTheStore)
{
    chooseTypicalLaunch();
    window->setText(Option::Txt6, u"abc"_s);
    EXPECT_FALSE(clickAndAnswer(u"Command2"_s));

    const settings::SettingsStore written(storeFile());
    EXPECT_EQ(written.read(u"FASTMONSTERS"_s, u"absent"_s), u"1"_s);
    EXPECT_EQ(written.read(u"GAME"_s, u"absent"_s), u"2"_s);
    EXPECT_EQ(written.read(u"LEVEL"_s, u"absent"_s), u"6"_s);
    EXPECT_EQ(written.read(u"OP4"_s, u"absent"_s), u"1"_s);
    EXPECT_EQ(written.read(u"OP13"_s, u"absent"_s), u"1"_s);
    EXPECT_EQ(written.read(u"TXT6"_s, u"absent"_s), u"abc"_s);
    EXPECT_EQ(written.read(u"PWADPATH"_s, u"absent"_s), files.currentFolder());
}

TEST_F(WindowActions, ARefusedSaveIsReported)
{
    // The store's folder is a plain file, so nothing can be written there.
    QFile blocker(tempDir.filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::SettingsStore refusing(tempDir.filePath(u"blocked/Velmarun.ini"_s));
    window = std::make_unique<MainWindow>(fakePlatform(), refusing);

    const std::optional<Message> message = clickAndAnswer(u"Command2"_s);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, u"Error: the settings could not be saved."_s);
    // The system's reason, below the message, in the system's words.
#ifdef Q_OS_WIN
    EXPECT_FALSE(message->informativeText.isEmpty());
#else
    EXPECT_EQ(message->informativeText, u"Not a directory"_s);
#endif
    EXPECT_EQ(message->title, u"Quarn Launcher"_s);
    window.reset(); // before the store it refers to
}

TEST_F(WindowActions, ASaveRefusedWithAReasonShowsTheReasonBelowTheMessage)
{
    quarn::test::FakeStoreFiles storeFiles;
    storeFiles.refuseWritesWith(u"No space left on device"_s);
    settings::SettingsStore refusing(storeFile(), storeFiles);
    window = std::make_unique<MainWindow>(fakePlatform(), refusing);

    const std::optional<Message> message = clickAndAnswer(u"Command2"_s);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, u"Error: the settings could not be saved."_s);
    EXPECT_EQ(message->informativeText, u"No space left on device"_s);
    EXPECT_FALSE(QFile::exists(storeFile()));
    window.reset(); // before the store it refers to
}

} // namespace
} // namespace quarn::ui::test
