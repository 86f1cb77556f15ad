// What Form1 shows when it is created: every control with its kind, container, caption,
// tooltip, enabled state and initial value; the tabs; the window itself.

#include "window_fixture.h"

#include "support/initial_values.h"

#include "core/launch_options.h"
#include "ui/widgets/file_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

// Compares a newly built window with a table of its expected controls, then checks its tabs, load
// step, frame and icon. Each table row is looked up by object name, and small readers turn the
// different widget classes into plain strings that can be compared with the row. The table holds
// the state before start(), which fills lists and selects defaults, so tests of the loaded state
// call start() themselves. A new kind of control needs an enumerator here, its class name in
// kindName() and, if it shows a caption or value, a branch in the readers.
enum class Kind { Button, CheckBox, OptionButton, TextBox, DropDown, FileList, Label, Frame };

// Strings that do not apply to a kind are left empty, and the readers return an empty string for
// them too. A text box, for example, has no caption, and a drop-down has neither caption nor
// value.
struct ControlRow {
    const char* name;
    Kind kind;
    // Pages count from 1 here, while Qt counts them from 0.
    const char* container; // a frame, or "tab N" for a page of SSTab1, or "Form1"
    const char* caption;   // text of a button, box or label; title of a frame
    const char* toolTip;
    // Compared with isEnabled(), which is also false for a control inside a disabled container.
    bool enabled;
    const char* value; // check box "0"; option button "1" selected / "0"; a text box's text
};

// These are the values before the load step. Option1 and Option9 are "0" here, though start()
// selects them, and Option13 is "1" although it is disabled. Captions and tooltips are matched
// character for character, so the two blanks after "NOTE:" count.
constexpr ControlRow kControls[] {
    { "Command1", Kind::Button, "Form1", "Launch Game", "", true, "" },
    { "Command3", Kind::Button, "Form1", "Reset to Defaults", "", true, "" },
    { "Command2", Kind::Button, "Form1", "Save Settings", "", true, "" },
    { "Command4", Kind::Button, "Form1", "Exit", "", true, "" },
    { "Label19", Kind::Label, "Form1", "", "", true, "" },

    { "Frame1", Kind::Frame, "tab 1", "Game Options", "", true, "" },
    { "Label1", Kind::Label, "Frame1", "Game Select", "", true, "" },
    { "Combo1", Kind::DropDown, "Frame1", "", "Specifies which game you want to play.", true, "" },
    { "Label2", Kind::Label, "Frame1", "Warp to Episode/Level", "", true, "" },
    { "Combo2", Kind::DropDown, "Frame1", "", "Sets the level that you want to warp to.", true, "" },
    { "Label5", Kind::Label, "Frame1", "Skill Level", "", true, "" },
    { "Combo3", Kind::DropDown, "Frame1", "", "Sets the skill level that you want.", true, "" },

    { "Frame7", Kind::Frame, "tab 1", "Loading Options", "", true, "" },
    { "Check13", Kind::CheckBox, "Frame7", "DeHackEd Patch",
        "Causes Quarn to apply a DeHackEd patch to the game.", true, "0" },
    { "File2", Kind::FileList, "Frame7", "", "", false, "" },
    { "Command6", Kind::Button, "Frame7", "Set Patch Folder",
        "Sets the folder where your DeHackEd patches are.", true, "" },
    { "Check14", Kind::CheckBox, "Frame7", "Savegame Slot (0-7)",
        "Automatically loads the save game listed in the box below.", true, "0" },
    { "Combo4", Kind::DropDown, "Frame7", "", "", false, "" },
    { "Command7", Kind::Button, "Frame7", "Set SaveGame Folder", "Sets the folder where your SaveGames are.",
        true, "" },
    { "Check1", Kind::CheckBox, "Frame7", "Use Custom PWAD",
        "Check this if you want to use custom wad files.", true, "0" },
    { "File1", Kind::FileList, "Frame7", "", "", false, "" },
    { "Command5", Kind::Button, "Frame7", "Set PWAD Folder", "Sets the folder where your pwads are.", true,
        "" },

    { "Frame6", Kind::Frame, "tab 1", "Configuration Options", "", true, "" },
    { "Check8", Kind::CheckBox, "Frame6", "No MMX", "Causes Quarn not to use any MMX code.", true, "0" },
    { "Check9", Kind::CheckBox, "Frame6",
        "Heapsize:", "Specifies the memory heapsize in megabytes to be allocated to the game.", true, "0" },
    { "Text3", Kind::TextBox, "Frame6", "", "", true, "8" },
    { "Check10", Kind::CheckBox, "Frame6", "No Music", "Prevents the playback of music.", true, "0" },
    { "Check12", Kind::CheckBox, "Frame6", "No Transcluency", "Disables transcluency", true, "0" },
    { "Check11", Kind::CheckBox, "Frame6", "No Sound FX",
        "Prevents the playback of sound effects and MOD music.", true, "0" },

    { "Frame5", Kind::Frame, "tab 1", "Play Options", "", true, "" },
    { "Check5", Kind::CheckBox, "Frame5", "Austin Virtual Gaming Mode",
        "Automatically advances to the next level after 20 mins.", true, "0" },
    { "Check2", Kind::CheckBox, "Frame5", "No Monsters",
        "Sets the dmflags cvar so that monsters are not spawned on levels.", true, "0" },
    { "Check3", Kind::CheckBox, "Frame5", "Fast Monsters",
        "Sets the dmflags cvar to make the monsters as fast as in nightmare mode even if you aren't playing "
        "nightmare.",
        true, "0" },
    { "Check4", Kind::CheckBox, "Frame5", "Respawn Monsters",
        "Sets the dmflags cvar so that monsters respawn even if you aren't playing at nightmare difficulty.",
        true, "0" },
    { "Check6", Kind::CheckBox, "Frame5", "Turbo:",
        "Causes player movement to be faster than normal by the percentage level on the right.", true, "0" },
    { "Text6", Kind::TextBox, "Frame5", "", "Sets the turbo %.", true, "100" },
    { "Label20", Kind::Label, "Frame5", "%", "", true, "" },
    { "Check7", Kind::CheckBox, "Frame5", "Timer:",
        "Causes Quarn to automatically advance to the next level after the mins. set in the box to the right "
        "expire.",
        true, "0" },
    { "Text5", Kind::TextBox, "Frame5", "", "Sets the timer mins.", true, "20" },
    { "Label21", Kind::Label, "Frame5", "mins.", "", true, "" },

    { "Frame2", Kind::Frame, "tab 2", "Display Parameters", "", true, "" },
    { "Frame3", Kind::Frame, "Frame2", "Screen Size", "", true, "" },
    { "Option1", Kind::OptionButton, "Frame3", "320 x 200", "", true, "0" },
    { "Option2", Kind::OptionButton, "Frame3", "320 x 240", "", true, "0" },
    { "Option3", Kind::OptionButton, "Frame3", "640 x 400", "", true, "0" },
    { "Option4", Kind::OptionButton, "Frame3", "640 x 480", "", true, "0" },
    { "Option11", Kind::OptionButton, "Frame3", "800 x 600", "", true, "0" },
    { "Option12", Kind::OptionButton, "Frame3", "1024 x 768", "", true, "0" },
    { "Option5", Kind::OptionButton, "Frame3", "Custom:", "", true, "0" },
    { "Text1", Kind::TextBox, "Frame3", "", "", true, "640" },
    { "Label4", Kind::Label, "Frame3", "x", "", true, "" },
    { "Text2", Kind::TextBox, "Frame3", "", "", true, "480" },

    { "Frame4", Kind::Frame, "Frame2", "Screen Bit Depth (bpp)", "", true, "" },
    { "Option9", Kind::OptionButton, "Frame4", "8 bit (default)", "", true, "0" },
    { "Option10", Kind::OptionButton, "Frame4", "16 bit", "", true, "0" },
    { "Option8", Kind::OptionButton, "Frame4", "24 bit", "", true, "0" },
    { "Option7", Kind::OptionButton, "Frame4", "32 bit", "", true, "0" },
    { "Option6", Kind::OptionButton, "Frame4", "Custom:", "", true, "0" },
    { "Text4", Kind::TextBox, "Frame4", "", "", true, "8" },
    { "Label3", Kind::Label, "Frame4", "NOTE:  Quarn only supports 8 bit bpp properly at this time.", "",
        true, "" },

    { "Frame8", Kind::Frame, "tab 2", "Advanced Configuration Options", "", true, "" },
    { "Check17", Kind::CheckBox, "Frame8", "Close Launcher on launch",
        "Closes the launcher when a game is launched.", true, "0" },
    { "Check18", Kind::CheckBox, "Frame8", "Save Settings on exit",
        "Automatically saves your settings on exit.", true, "0" },

    { "Frame9", Kind::Frame, "tab 2", "Demo Options", "", true, "" },
    { "Check15", Kind::CheckBox, "Frame9", "Enable Demo Options", "", true, "0" },
    { "Option13", Kind::OptionButton, "Frame9", "Record Demo:", "", false, "1" },
    { "Text8", Kind::TextBox, "Frame9", "", "", false, "" },
    { "Label23", Kind::Label, "Frame9", "Demo File Name:", "", true, "" },
    { "Option14", Kind::OptionButton, "Frame9", "Play Demo",
        "Quarn will play the specified demo and then quit.", false, "0" },
    { "File3", Kind::FileList, "Frame9", "", "", false, "" },
    { "Option15", Kind::OptionButton, "Frame9", "FastDemo",
        "Like TimeDemo, except that it plays demos as fast as they will go.", false, "0" },
    { "Command8", Kind::Button, "Frame9", "Set Demo Folder", "", false, "" },
    { "Option16", Kind::OptionButton, "Frame9", "TimeDemo",
        "Plays back a demo faster than Play Demo and displays a framerate when the demo is over.", false,
        "0" },
    { "Check16", Kind::CheckBox, "Frame9", "Maximum Demo Size:", "", true, "0" },
    { "Text7", Kind::TextBox, "Frame9", "", "", true, "128" },
    { "Label22", Kind::Label, "Frame9", "k", "", true, "" },

    { "Label6", Kind::Label, "tab 4", "Quarn Launcher", "", true, "" },
    { "Label7", Kind::Label, "tab 4", "Version 2.0", "", true, "" },
};

// Gives the class name that QObject::inherits() expects. A class inside a namespace needs its full
// name, as the file list shows. Subclasses of the named class pass the check as well.
const char* kindName(Kind kind)
{
    // The order must be that of Kind, because the enumerator is the index: Kind::TextBox is 3 and
    // yields "QLineEdit". An enumerator added in the middle shifts every name after it.
    constexpr const char* names[] { "QPushButton", "QCheckBox", "QRadioButton", "QLineEdit", "QComboBox",
        "quarn::ui::FileList", "QLabel", "QGroupBox" };
    return names[int(kind)];
}

QString captionOf(const QWidget& widget)
{
    // Push buttons, check boxes and option buttons share this base class, so one branch serves all
    // three.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->title();
    // A null QString equals an empty one, so this matches the "" in the rows of text boxes,
    // drop-downs and file lists.
    return {};
}

QString valueOf(const QWidget& widget)
{
    // Qt numbers the check states 0 for unchecked, 1 for partially checked and 2 for checked. A
    // checked box would therefore read "2", while a selected option button reads "1".
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return QString::number(int(box->checkState()));
    if (const auto* option = qobject_cast<const QRadioButton*>(&widget))
        return option->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* text = qobject_cast<const QLineEdit*>(&widget))
        return text->text();
    // Drop-downs and file lists end up here, so the table says nothing about their contents. The
    // next test looks at two of the drop-downs and at the file patterns.
    return {};
}

using MainWindowControls = WindowTest;

TEST_F(MainWindowControls, EveryControlAsTheWindowWasDesigned)
{
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    for (const ControlRow& row : kControls) {
        // Puts the control's name into each failure message, since the checks below are the same
        // for every row.
        SCOPED_TRACE(row.name);
        QWidget& widget = get(QString::fromLatin1(row.name));
        EXPECT_TRUE(widget.inherits(kindName(row.kind)));

        QString container = widget.parentWidget()->objectName();
        // indexOf() gives -1 when the parent is not a page, and the parent's object name then
        // stands. For Frame2 the parent is the page at index 1, which becomes "tab 2"; for Option1
        // it stays "Frame3".
        if (const int page = tabs.indexOf(widget.parentWidget()); page >= 0)
            container = QStringLiteral("tab %1").arg(page + 1);
        EXPECT_EQ(container, QString::fromUtf8(row.container));

        EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
        EXPECT_EQ(widget.toolTip(), QString::fromUtf8(row.toolTip));
        EXPECT_EQ(widget.isEnabled(), row.enabled);
        EXPECT_EQ(valueOf(widget), QString::fromUtf8(row.value));
    }
}

TEST_F(MainWindowControls, HoldsTheInitialValueOfEveryOption)
{
    // Taken once before the loop, so all rows are compared with the same state.
    const OptionValues values = window->values();
    for (const quarn::test::InitialValue& row : quarn::test::kInitialValues) {
        SCOPED_TRACE(controlOf(row.option).toStdString() + " " + keyOf(row.option).toStdString());
        EXPECT_EQ(values.number(row.option), row.number);
        const QString text = QString::fromLatin1(row.text);
        // The word "current" in the table stands for the current folder of the fake file system,
        // which is known only when the test runs. Any other text is compared as it is.
        EXPECT_EQ(values.text(row.option), text == u"current"_s ? files.currentFolder() : text);
    }
    // Both lists stay empty until the load step, which is tested separately with start().
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).count(), 0);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo2")).count(), 0);
    EXPECT_EQ(get<FileList>(QStringLiteral("File1")).pattern(), u"*.wad"_s);
    EXPECT_EQ(get<FileList>(QStringLiteral("File2")).pattern(), u"*.deh"_s);
    EXPECT_EQ(get<FileList>(QStringLiteral("File3")).pattern(), u"*.lmp"_s);
}

TEST_F(MainWindowControls, FourTabsOpeningOnTheFirstWithAnEmptyDeathmatchPage)
{
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    // Leaves the first page on purpose. Without this, index 0 after start() could simply be the
    // page the window was built with.
    tabs.setCurrentIndex(3);
    window->start();

    // Fatal, because widget(2) further down would be null with fewer pages.
    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.tabText(0), u"Game Parameters"_s);
    EXPECT_EQ(tabs.tabText(1), u"Advanced Game Parameters"_s);
    EXPECT_EQ(tabs.tabText(2), u"Deathmatch Options"_s);
    EXPECT_EQ(tabs.tabText(3), u"About Quarn Launcher"_s);
    EXPECT_EQ(tabs.currentIndex(), 0);

    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    // findChildren() searches at every depth, so this rules out nested controls too.
    EXPECT_TRUE(tabs.widget(2)->findChildren<QWidget*>().isEmpty());
    // The page is visible only because start() has shown the window and the page is the current
    // one.
    EXPECT_TRUE(tabs.widget(2)->isVisible());
}

// start() runs the load step before showing: on a first run the lists are built, the
// defaults selected, and the slot files looked for under the empty folder text.
TEST_F(MainWindowControls, StartRunsTheLoadStepOnAFirstRun)
{
    // The file turns up in the list as the entry at index 2, whatever the case of its letters. It
    // is offered but not selected: the game stays "(NONE)" and the launch button is disabled.
    files.addFile(u""_s, u"Doom2.wad"_s);
    reopenWindow(); // the window reads the game folder from its building on
    window->start();
    EXPECT_TRUE(window->isVisible());

    const OptionValues values = window->values();
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).count(), 7);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).itemText(2), u"DOOM II"_s);
    EXPECT_EQ(values.text(Option::Game), u"(NONE)"_s);
    EXPECT_FALSE(get(QStringLiteral("Command1")).isEnabled());
    EXPECT_EQ(values.text(Option::Skill), u"I'm too young to die"_s);
    // The load step selects the first screen size and the 8 bit depth, and the value behind
    // Option13 changes from 1 to 0.
    EXPECT_EQ(values.number(Option::Op1), 1);
    EXPECT_EQ(values.number(Option::Op9), 1);
    EXPECT_EQ(values.number(Option::Op13), 0);
    // One entry for each savegame slot, 0 to 7.
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo4")).count(), 8);
    // The slot files are looked for under "" and the separator, in the root folder; the
    // tests run while the window is built, so other presence tests may come after them.
    QStringList slotTests;
    // Keeps only the searches for savegame files, each joined to the folder it was looked for in.
    // With an empty folder text, slot 0 gives just the separator and "quarnsv0.dsg".
    for (const auto& call : files.findCalls())
        if (call.name.startsWith(u"quarnsv"))
            slotTests << call.folder + call.name;
    // Fatal, because first() and last() must not be called on an empty list.
    ASSERT_FALSE(slotTests.isEmpty());
#ifdef Q_OS_WIN
    // The first and last entries show that the slots are tried from 0 up to 7. The separator
    // differs by platform, hence the two versions.
    EXPECT_EQ(slotTests.first(), u"\\quarnsv0.dsg"_s);
    EXPECT_EQ(slotTests.last(), u"\\quarnsv7.dsg"_s);
#else
    EXPECT_EQ(slotTests.first(), u"/quarnsv0.dsg"_s);
    EXPECT_EQ(slotTests.last(), u"/quarnsv7.dsg"_s);
#endif
}

TEST_F(MainWindowControls, SavegameFolderLabelIsNeverVisible)
{
    window->start();
    window->setFolder(Option::SavePath, QStringLiteral("/home/player/saves"));
    // A child of a hidden window is never visible, so the check below says something about the
    // label only while the window itself is shown.
    window->show();
    const auto& label = get<QLabel>(QStringLiteral("Label19"));
    EXPECT_FALSE(label.isVisible());
    // The folder is stored even though the label does not appear.
    EXPECT_EQ(window->values().text(Option::SavePath), u"/home/player/saves"_s);
}

TEST_F(MainWindowControls, FixedDialogFrameWithTitleAndIcon)
{
    EXPECT_EQ(window->windowTitle(), u"Quarn Launcher"_s);
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    // An ordinary top-level window, not a dialog: desktops give it a task bar entry.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// The icon is decoded once the window has been seen, not before its first showing: the
// frame's icon and the About tab's picture are not what the first sight of it shows. Until
// then the picture is a blank one of the same size.
TEST_F(MainWindowControls, IconAndAboutPictureComeOnceTheWindowHasBeenSeen)
{
    const auto& image = get<QLabel>(QStringLiteral("Image1"));
    EXPECT_TRUE(window->windowIcon().isNull());
    // The blank picture already has the final 32 x 32 size, so putting in the real one does not
    // change the label's size hint. The alpha of 0 in the middle shows that it is blank.
    ASSERT_EQ(image.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(16, 16).alpha(), 0);

    window->start();
    // The icon is not there when start() returns but comes through the event loop, so events are
    // processed until it appears. The assertion ends the test if it never does.
    ASSERT_TRUE(processEventsUntil([&] { return !window->windowIcon().isNull(); }));

    EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>({ { 16, 16 }, { 32, 32 }, { 48, 48 } }));
    // Both images are brought to the same pixel format before they are compared, since a pixmap
    // may hold its pixels in another one than the file.
    const QImage shown = image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon
        = QImage(QStringLiteral(":/icons/quarn-launcher-32.png")).convertToFormat(QImage::Format_ARGB32);
    // A resource that cannot be loaded gives a null image and no error, so this is checked before
    // any pixel is read.
    ASSERT_FALSE(icon.isNull());
    // With equal sizes, the sample points lie inside both images.
    ASSERT_EQ(shown.size(), icon.size());
    for (const QPoint at : { QPoint(16, 16), QPoint(4, 4), QPoint(24, 10) })
        EXPECT_EQ(shown.pixelColor(at).name(QColor::HexArgb), icon.pixelColor(at).name(QColor::HexArgb))
            << at.x() << "," << at.y();
    // This is the pixel that was fully transparent before start(). It must show something now, so
    // two blank images cannot pass as equal.
    EXPECT_GT(shown.pixelColor(16, 16).alpha(), 0);
}

} // namespace
} // namespace quarn::ui::test
