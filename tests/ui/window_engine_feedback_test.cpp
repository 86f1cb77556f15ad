// What the window adds around a launch and its lists: files dropped onto it, the command
// line copied from the "Launch Game" button's menu, and the box of an engine that ended
// soon after its start.
#include "window_fixture.h"

#include "modal_script.h"
#include "ui/main_window/file_drop.h"
#include "ui/widgets/file_list.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "support/row_name.h"

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

struct DropRow {
    const char* name;
    QList<QUrl> urls;
    // Position of the list that takes the file: the rows below expect 0 for .wad, 1 for .deh and 2
    // for .lmp. The folder and file are compared only when this is set.
    std::optional<std::size_t> list; // nullopt: refused
    QString folder;
    QString file;
};

// GoogleTest finds this through the namespace of DropRow and names a failing row with it; without
// it the row would be shown as raw bytes.
void PrintTo(const DropRow& row, std::ostream* out) { *out << row.name; }

#ifdef Q_OS_WIN
const QString kWads = u"C:\\wads"_s;
const QUrl kWadUrl = QUrl::fromLocalFile(u"C:/wads/map01.wad"_s);
#else
const QString kWads = u"/wads"_s;
const QUrl kWadUrl = QUrl::fromLocalFile(u"/wads/map01.wad"_s);
#endif

// The rows copy kWads and kWadUrl, so those must be defined above. PatchInCapitals expects the
// suffix to match in capitals and the name to keep them: /p/FIX.DEH gives list 1 and FIX.DEH.
const DropRow kDrops[] = {
    { "Pwad", { kWadUrl }, 0, kWads, u"map01.wad"_s },
    { "PatchInCapitals", { QUrl::fromLocalFile(u"/p/FIX.DEH"_s) }, 1, QDir::toNativeSeparators(u"/p"_s),
        u"FIX.DEH"_s },
    { "DemoWithABlank", { QUrl::fromLocalFile(u"/my demos/run 1.lmp"_s) }, 2,
        QDir::toNativeSeparators(u"/my demos"_s), u"run 1.lmp"_s },
    { "FileInTheRoot", { QUrl::fromLocalFile(u"/top.wad"_s) }, 0, QDir::toNativeSeparators(u"/"_s),
        u"top.wad"_s },
    { "AnotherKind", { QUrl::fromLocalFile(u"/wads/readme.txt"_s) }, std::nullopt, {}, {} },
    { "OnlyTheSuffix", { QUrl::fromLocalFile(u"/wads/.wad"_s) }, std::nullopt, {}, {} },
    { "SuffixInTheMiddle", { QUrl::fromLocalFile(u"/wads/map.wad.zip"_s) }, std::nullopt, {}, {} },
    { "TwoFiles", { kWadUrl, QUrl::fromLocalFile(u"/p/fix.deh"_s) }, std::nullopt, {}, {} },
    { "NotALocalFile", { QUrl(u"https://example.org/map01.wad"_s) }, std::nullopt, {}, {} },
    { "NoFile", {}, std::nullopt, {}, {} },
};

class FileDrop : public ::testing::TestWithParam<DropRow> { };

TEST_P(FileDrop, TakesOneFileOfAListsKindAndRefusesEverythingElse)
{
    const DropRow& row = GetParam();
    QMimeData data;
    data.setUrls(row.urls);
    const std::optional<DroppedFile> dropped = droppedFileOf(data);
    ASSERT_EQ(dropped.has_value(), row.list.has_value());
    // Both optionals agree from here on, so a refused row is done, and row.list has a value
    // whenever dropped has one.
    if (!dropped)
        return;
    EXPECT_EQ(dropped->list, *row.list);
    EXPECT_EQ(dropped->folder, row.folder);
    EXPECT_EQ(dropped->name, row.file);
}

INSTANTIATE_TEST_SUITE_P(Window, FileDrop, ::testing::ValuesIn(kDrops), quarn::test::rowName<DropRow>);

class EngineFeedback : public WindowTest {
protected:
    // The base fixture's window was made over an empty store and reads it only as it is made, so
    // the game is written first and the window then replaced. It is built by hand because
    // reopenWindow() would leave out the engine log's path.
    void SetUp() override
    {
        WindowTest::SetUp();
        files.addFile(u""_s, u"Doom2.wad"_s);
        files.addFile(u""_s, u"quarn.exe"_s);
        // The wanted map01.wad stands second, so a drop that merely selected the first entry would
        // fail.
        files.setFiles(kWads, { u"aaa.wad"_s, u"map01.wad"_s });
        ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s } }));
        platform::Platform platform = fakePlatform();
        platform.engineLog = tempDir.filePath(u"engine.log"_s);
        window.reset();
        window = std::make_unique<MainWindow>(platform, store);
        window->restore();
        window->show();
    }

    // Sends a drag of these URLs over the window and drops it; whether the window took it.
    bool drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint middle = window->rect().center();
        // QApplication passes a drop on to the widget that accepted the drag's entry, so the enter
        // event has to be sent first and accepted. Both events keep only a pointer to data, which
        // must outlive them.
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(EngineFeedback, ADroppedPwadIsSelectedAndPutToUseAsAClickWould)
{
    ASSERT_FALSE(get("File1").isEnabled());
    ASSERT_TRUE(drop({ kWadUrl }));
    auto& list = get<FileList>("File1");
    EXPECT_EQ(list.folder(), kWads);
    EXPECT_EQ(list.selectedName(), u"map01.wad"_s);
    EXPECT_EQ(get<QCheckBox>("Check1").checkState(), Qt::Checked);
    EXPECT_TRUE(list.isEnabled()); // the switch's rule ran
    EXPECT_EQ(window->values().text(Option::PwadUse), u"map01.wad"_s);
}

TEST_F(EngineFeedback, ADroppedDemoTurnsOnTheDemoOptionsWithPlayDemo)
{
    const QString demos = QDir::toNativeSeparators(u"/demos"_s);
    files.setFiles(demos, { u"one.lmp"_s, u"two.lmp"_s });
    ASSERT_TRUE(drop({ QUrl::fromLocalFile(u"/demos/two.lmp"_s) }));
    EXPECT_EQ(get<FileList>("File3").selectedName(), u"two.lmp"_s);
    EXPECT_EQ(get<QCheckBox>("Check15").checkState(), Qt::Checked);
    EXPECT_TRUE(get<QAbstractButton>("Option14").isChecked());
    EXPECT_TRUE(get("Command8").isEnabled());
}

TEST_F(EngineFeedback, AnotherFileIsRefusedAndChangesNothing)
{
    const OptionValues before = window->values();
    EXPECT_FALSE(drop({ QUrl::fromLocalFile(u"/wads/readme.txt"_s) }));
    const OptionValues after = window->values();
    for (const OptionEntry& entry : kOptions) {
        EXPECT_EQ(after.number(entry.id), before.number(entry.id)) << entry.key;
        EXPECT_EQ(after.text(entry.id), before.text(entry.id)) << entry.key;
    }
}

// A text box would take a dropped file's path as typed text.
TEST_F(EngineFeedback, NoControlTakesADropForItself)
{
    EXPECT_TRUE(window->acceptDrops());
    // Qt offers a drag to the innermost widget and climbs through its parents until one accepts,
    // so controls that decline leave it to the window. The search is recursive and reaches nested
    // controls too.
    for (QWidget* control : window->findChildren<QWidget*>())
        EXPECT_FALSE(control->acceptDrops()) << control->objectName().toStdString();
}

TEST_F(EngineFeedback, TheLaunchButtonsMenuCopiesTheCommandLine)
{
    // The window from SetUp goes before the store is rewritten, and reopenWindow() makes one that
    // reads the new values.
    std::unique_ptr<MainWindow> typical = std::move(window);
    typical.reset();
    // Stored positions count from 0 while the engine's arguments count from 1: LEVEL 6 becomes
    // -warp 07 and SKILL 3 becomes -skill 4. OP4 gives 640 by 480.
    store.write({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"6"_s }, { u"SKILL"_s, u"3"_s },
        { u"FASTMONSTERS"_s, u"1"_s }, { u"OP1"_s, u"0"_s }, { u"OP4"_s, u"1"_s } });
    reopenWindow();
    window->restore();
    auto& launch = get<QPushButton>("Command1");
    EXPECT_EQ(launch.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(launch.actions().size(), 1);
    QAction* copy = launch.actions().first();
    EXPECT_EQ(copy->text(), u"Copy Command Line"_s);
    // Emptied first so that text left from before cannot satisfy the comparison, which is exact
    // down to the doubled blanks and the one at the end.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  4 "_s);
    EXPECT_TRUE(processes.starts().empty());
}

TEST_F(EngineFeedback, AnEarlyFailureShowsItsBoxWithTheLogButton)
{
    click("Command1");
    ASSERT_EQ(processes.starts().size(), 1u);
    ModalScript script;
    QString text;
    QString details;
    QStringList buttons;
    // The step is set before the end is reported, since the box is shown and closed within
    // endLastWatched(). A failed ASSERT here leaves only the lambda; the captured texts are
    // checked once the box has gone.
    script.then([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        text = box->text();
        details = box->informativeText();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove(u'&');
        box->button(QMessageBox::Ok)->click();
    });
    processes.endLastWatched({ platform::ProgramEnd::Way::Status, 3, "patch.deh:1: not a patch\n" });
    EXPECT_EQ(text, u"Error: QUARN.EXE ended with status 3 within 5 seconds of its start."_s);
    EXPECT_TRUE(
        details.startsWith(u"Its last lines:\npatch.deh:1: not a patch\n\nThe command line:\nquarn.exe "_s))
        << details.toStdString();
    EXPECT_TRUE(details.endsWith(tempDir.filePath(u"engine.log"_s) + u"; \"Open Log\" opens it."_s));
    // Button order differs between platforms, so the texts are sorted before the comparison.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList { u"OK"_s, u"Open Log"_s }));
}

// An end that comes when the window has gone, or has ended the launcher, reports nothing.
TEST_F(EngineFeedback, AFailureAfterTheWindowHasGoneShowsNothing)
{
    click("Command1");
    ASSERT_EQ(processes.starts().size(), 1u);
    // The launch has been started but its end not yet reported, so the failure below arrives with
    // no window left to show it.
    window.reset();
    ModalScript script;
    processes.endLastWatched({ platform::ProgramEnd::Way::Status, 3, {} });
    EXPECT_TRUE(script.showings().isEmpty());
}

} // namespace
} // namespace quarn::ui::test
