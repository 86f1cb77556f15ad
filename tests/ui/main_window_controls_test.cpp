// What Form1 shows when it is created: every control with its kind, container, caption,
// tooltip, enabled state and initial value; the tabs; the window itself; the places.

#include "window_fixture.h"

#include "support/initial_values.h"

#include "core/launch_options.h"
#include "ui/drawn_line.h"
#include "ui/file_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <cmath>

namespace quarn::ui::test {
namespace {

enum class Kind { Button, CheckBox, OptionButton, TextBox, DropDown, FileList, Label, Frame };

struct ControlRow {
    const char* name;
    Kind kind;
    const char* container; // a frame, or "tab N" for a page of SSTab1, or "Form1"
    const char* caption;   // text of a button, box or label; title of a frame
    const char* toolTip;
    bool enabled;
    const char* value; // check box "0"; option button "1" selected / "0"; a text box's text
};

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

const char* kindName(Kind kind)
{
    constexpr const char* names[] { "QPushButton", "QCheckBox", "QRadioButton", "QLineEdit", "QComboBox",
        "quarn::ui::FileList", "QLabel", "QGroupBox" };
    return names[int(kind)];
}

QString captionOf(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->title();
    return {};
}

QString valueOf(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return QString::number(int(box->checkState()));
    if (const auto* option = qobject_cast<const QRadioButton*>(&widget))
        return option->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* text = qobject_cast<const QLineEdit*>(&widget))
        return text->text();
    return {};
}

using MainWindowControls = WindowTest;

TEST_F(MainWindowControls, EveryControlAsTheWindowWasDesigned)
{
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget& widget = get(QString::fromLatin1(row.name));
        EXPECT_TRUE(widget.inherits(kindName(row.kind)));

        QString container = widget.parentWidget()->objectName();
        if (const int page = tabs.indexOf(widget.parentWidget()); page >= 0)
            container = QStringLiteral("tab %1").arg(page + 1);
        EXPECT_EQ(container, row.container);

        EXPECT_EQ(captionOf(widget), row.caption);
        EXPECT_EQ(widget.toolTip(), row.toolTip);
        EXPECT_EQ(widget.isEnabled(), row.enabled);
        EXPECT_EQ(valueOf(widget), row.value);
    }
}

TEST_F(MainWindowControls, HoldsTheInitialValueOfEveryOption)
{
    const OptionValues values = window->values();
    for (const quarn::test::InitialValue& row : quarn::test::kInitialValues) {
        SCOPED_TRACE(controlOf(row.option).toStdString() + " " + keyOf(row.option).toStdString());
        EXPECT_EQ(values.number(row.option), row.number);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(values.text(row.option), text == "current" ? files.currentFolder() : text);
    }
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).count(), 0);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo2")).count(), 0);
    EXPECT_EQ(get<FileList>(QStringLiteral("File1")).pattern(), "*.wad");
    EXPECT_EQ(get<FileList>(QStringLiteral("File2")).pattern(), "*.deh");
    EXPECT_EQ(get<FileList>(QStringLiteral("File3")).pattern(), "*.lmp");
}

TEST_F(MainWindowControls, FourTabsOpeningOnTheFirstWithAnEmptyDeathmatchPage)
{
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    tabs.setCurrentIndex(3);
    window->start();

    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.tabText(0), "Game Parameters");
    EXPECT_EQ(tabs.tabText(1), "Advanced Game Parameters");
    EXPECT_EQ(tabs.tabText(2), "Deathmatch Options");
    EXPECT_EQ(tabs.tabText(3), "About Quarn Launcher");
    EXPECT_EQ(tabs.currentIndex(), 0);

    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(tabs.widget(2)->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(tabs.widget(2)->isVisible());
}

// start() runs the load step before showing: on a first run the lists are built, the
// defaults selected, and the slot files looked for under the empty folder text.
TEST_F(MainWindowControls, StartRunsTheLoadStepOnAFirstRun)
{
    files.addFile("", "Doom2.wad");
    window->start();
    EXPECT_TRUE(window->isVisible());

    const OptionValues values = window->values();
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).count(), 7);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).itemText(2), "DOOM II");
    EXPECT_EQ(values.text(Option::Game), "(NONE)");
    EXPECT_FALSE(get(QStringLiteral("Command1")).isEnabled());
    EXPECT_EQ(values.text(Option::Skill), "I'm too young to die");
    EXPECT_EQ(values.number(Option::Op1), 1);
    EXPECT_EQ(values.number(Option::Op9), 1);
    EXPECT_EQ(values.number(Option::Op13), 0);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo4")).count(), 8);
    // The slot files are looked for under "" and the separator, in the root folder; the
    // tests run while the window is built, so other presence tests may come after them.
    QStringList slotTests;
    for (const auto& call : files.findCalls())
        if (call.name.startsWith(u"quarnsv"))
            slotTests << call.folder + call.name;
    ASSERT_FALSE(slotTests.isEmpty());
#ifdef Q_OS_WIN
    EXPECT_EQ(slotTests.first(), "\\quarnsv0.dsg");
    EXPECT_EQ(slotTests.last(), "\\quarnsv7.dsg");
#else
    EXPECT_EQ(slotTests.first(), "/quarnsv0.dsg");
    EXPECT_EQ(slotTests.last(), "/quarnsv7.dsg");
#endif
}

TEST_F(MainWindowControls, SavegameFolderLabelIsNeverVisible)
{
    window->start();
    window->setFolder(Option::SavePath, QStringLiteral("/home/player/saves"));
    window->show();
    const auto& label = get<QLabel>(QStringLiteral("Label19"));
    EXPECT_FALSE(label.isVisible());
    EXPECT_EQ(window->values().text(Option::SavePath), "/home/player/saves");
}

TEST_F(MainWindowControls, FixedDialogFrameWithTitleAndIcon)
{
    EXPECT_EQ(window->windowTitle(), "Quarn Launcher");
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
    ASSERT_EQ(image.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(16, 16).alpha(), 0);

    window->start();
    ASSERT_TRUE(processEventsUntil([&] { return !window->windowIcon().isNull(); }));

    EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>({ { 16, 16 }, { 32, 32 }, { 48, 48 } }));
    const QImage shown = image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon
        = QImage(QStringLiteral(":/icons/quarn-launcher-32.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(shown.size(), icon.size());
    for (const QPoint at : { QPoint(16, 16), QPoint(4, 4), QPoint(24, 10) })
        EXPECT_EQ(shown.pixelColor(at).name(QColor::HexArgb), icon.pixelColor(at).name(QColor::HexArgb))
            << at.x() << "," << at.y();
    EXPECT_GT(shown.pixelColor(16, 16).alpha(), 0);
}

// Where the window was laid out, in twips: left, top, width, height relative to the
// container (the window, the tab control for a control on a tab page, or a frame). The
// About tab's labels have only a left and a top of their own; -1 leaves a size unchecked.
struct DesignedPlace {
    const char* name;
    int left, top, width, height;
};

constexpr DesignedPlace kDesignedPlaces[] {
    { "Command1", 210, 4890, 1395, 345 },
    { "Command3", 2190, 4890, 1395, 345 },
    { "Command2", 4170, 4890, 1395, 345 },
    { "Command4", 6120, 4890, 1395, 345 },
    { "SSTab1", 60, 150, 7575, 4665 },
    { "Label19", 3810, 4680, 165, 165 },

    { "Frame1", 180, 420, 3735, 2085 },
    { "Label1", 150, 210, 975, 195 },
    { "Combo1", 180, 420, 3375, 315 },
    { "Label2", 150, 810, 1695, 255 },
    { "Combo2", 180, 1020, 3375, 315 },
    { "Label5", 150, 1380, 765, 255 },
    { "Combo3", 180, 1590, 3375, 315 },

    { "Frame7", 180, 2550, 3735, 1935 },
    { "Check13", 120, 240, 2025, 195 },
    { "File2", 120, 450, 1695, 285 },
    { "Command6", 1890, 450, 1725, 285 },
    { "Check14", 120, 780, 2265, 195 },
    { "Combo4", 120, 990, 1695, 315 },
    { "Command7", 1890, 990, 1725, 315 },
    { "Check1", 120, 1350, 1995, 195 },
    { "File1", 120, 1560, 1695, 285 },
    { "Command5", 1890, 1560, 1725, 285 },

    { "Frame6", 4020, 420, 3375, 2085 },
    { "Check8", 150, 240, 1245, 195 },
    { "Check9", 1620, 240, 1005, 195 },
    { "Text3", 2640, 180, 525, 255 },
    { "Check10", 150, 450, 1245, 195 },
    { "Check12", 1620, 450, 1515, 195 },
    { "Check11", 150, 660, 1305, 195 },

    { "Frame5", 4020, 2550, 3375, 1935 },
    { "Check5", 150, 270, 2295, 195 },
    { "Check2", 150, 480, 1245, 195 },
    { "Check3", 150, 690, 1305, 195 },
    { "Check4", 150, 900, 1665, 195 },
    { "Check6", 150, 1110, 765, 195 },
    { "Text6", 930, 1080, 435, 255 },
    { "Label20", 1380, 1110, 165, 165 },
    { "Check7", 1650, 1110, 765, 195 },
    { "Text5", 2400, 1080, 435, 255 },
    { "Label21", 2850, 1110, 405, 195 },

    { "Frame2", 180, 420, 3555, 4065 },
    { "Frame3", 120, 240, 3315, 2235 },
    { "Option1", 150, 270, 1065, 195 },
    { "Option2", 150, 540, 1065, 195 },
    { "Option3", 150, 810, 1035, 195 },
    { "Option4", 150, 1080, 1065, 195 },
    { "Option11", 150, 1350, 1335, 195 },
    { "Option12", 150, 1620, 1335, 195 },
    { "Option5", 150, 1890, 885, 195 },
    { "Text1", 1050, 1830, 525, 285 },
    { "Label4", 1620, 1920, 105, 225 },
    { "Text2", 1770, 1830, 525, 285 },

    { "Frame4", 120, 2550, 3315, 1395 },
    { "Option9", 150, 270, 1335, 195 },
    { "Option10", 150, 540, 705, 195 },
    { "Option8", 150, 810, 705, 195 },
    { "Option7", 150, 1080, 705, 195 },
    { "Option6", 1530, 270, 885, 195 },
    { "Text4", 2490, 210, 435, 285 },
    { "Label3", 1560, 570, 1485, 615 },

    { "Frame8", 3840, 420, 3525, 1755 },
    { "Check17", 180, 240, 2205, 225 },
    { "Check18", 180, 450, 1815, 195 },

    { "Frame9", 3840, 2220, 3525, 2265 },
    { "Check15", 180, 270, 1845, 195 },
    { "Option13", 420, 570, 1335, 195 },
    { "Text8", 1800, 540, 1575, 255 },
    { "Label23", 1800, 840, 1215, 195 },
    { "Option14", 420, 840, 1065, 195 },
    { "File3", 1800, 1020, 1605, 285 },
    { "Option15", 420, 1110, 1065, 195 },
    { "Command8", 1830, 1350, 1545, 285 },
    { "Option16", 420, 1380, 1095, 195 },
    { "Check16", 180, 1650, 1815, 255 },
    { "Text7", 480, 1890, 615, 285 },
    { "Label22", 1110, 1950, 135, 225 },

    { "Image1", 210, 570, 480, 480 },
    { "Label6", 690, 540, -1, -1 },
    { "Label7", 690, 750, -1, -1 },
    { "Label8", 690, 960, -1, -1 },
    { "Label9", 690, 1380, -1, -1 },
    { "Label10", 690, 1710, -1, -1 },
    { "Label12", 690, 2220, -1, -1 },
    { "Label11", 690, 2550, -1, -1 },
    { "Label13", 690, 2880, -1, -1 },
    { "Label14", 690, 3480, -1, -1 },
    { "Label15", 1680, 3480, -1, -1 },
    { "Label16", 690, 3690, -1, -1 },
    { "Label17", 2130, 3690, -1, -1 },
    { "Label18", 690, 4020, -1, -1 },
};

// The three lines of "Demo Options", both ends relative to the frame.
struct DesignedLine {
    const char* name;
    QLine ends;
};

const DesignedLine kDesignedLines[] {
    { "Line1", { 1530, 960, 1740, 1230 } },
    { "Line2", { 1530, 1500, 1740, 1200 } },
    { "Line3", { 1470, 1230, 1740, 1230 } },
};

// One factor for the whole window: each control stands where its twips put it, scaled,
// relative to its container, and a tab page's controls relative to the tab control, as
// laid out once the window is shown.
TEST_F(MainWindowControls, EveryControlAtItsScaledPlace)
{
    window->show();
    const double factor = window->width() / (7695 / 15.0);
    EXPECT_GE(factor, 1.0);
    EXPECT_NEAR(window->height(), 5280 / 15.0 * factor, 1.0);
    const auto pixels = [factor](int twips) { return twips / 15.0 * factor; };

    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    for (const DesignedPlace& place : kDesignedPlaces) {
        SCOPED_TRACE(place.name);
        QWidget& widget = get(QString::fromLatin1(place.name));
        QWidget* container = widget.parentWidget();
        if (tabs.indexOf(container) >= 0)
            container = &tabs;
        const QRect actual(widget.mapTo(container, QPoint(0, 0)), widget.size());
        EXPECT_NEAR(actual.left(), pixels(place.left), 1.0);
        EXPECT_NEAR(actual.top(), pixels(place.top), 1.0);
        if (place.width >= 0) {
            EXPECT_NEAR(actual.width(), pixels(place.width), 1.0);
            EXPECT_NEAR(actual.height(), pixels(place.height), 1.0);
        }
    }
    for (const DesignedLine& line : kDesignedLines) {
        SCOPED_TRACE(line.name);
        const QLine ends = get<DrawnLine>(QString::fromLatin1(line.name)).ends();
        EXPECT_NEAR(ends.x1(), pixels(line.ends.x1()), 1.0);
        EXPECT_NEAR(ends.y1(), pixels(line.ends.y1()), 1.0);
        EXPECT_NEAR(ends.x2(), pixels(line.ends.x2()), 1.0);
        EXPECT_NEAR(ends.y2(), pixels(line.ends.y2()), 1.0);
    }
}

// The factor is large enough for the font: no caption is cut, the tabs need no scroll
// buttons, and the wrapped note has room for all its lines.
TEST_F(MainWindowControls, EveryCaptionFitsItsControl)
{
    window->show();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->fontMetrics().height(), button->height());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_LE(label->sizeHint().height(), label->height());
        }
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LE(frame->minimumSizeHint().width(), frame->width());
    }
    const QTabBar* bar = get<QTabWidget>(QStringLiteral("SSTab1")).tabBar();
    EXPECT_LE(bar->sizeHint().width(), bar->width());
}

// Whether widget's caption fits a room of that size, as the captions must: the size hint
// of a label or button (a wrapped label by its height for the width), a frame's least
// width, and a text line for lists and text boxes.
bool fitsRoom(const QWidget& widget, QSize room)
{
    const int line = widget.fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->heightForWidth(room.width()) <= room.height();
        return label->sizeHint().width() <= room.width() && label->sizeHint().height() <= room.height();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->sizeHint().width() <= room.width()
            && line + (qobject_cast<const QPushButton*>(&widget) ? 4 : 0) <= room.height();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->minimumSizeHint().width() <= room.width();
    if (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget))
        return line + 4 <= room.height();
    return true;
}

// The window is no larger than it must be: one step of 0.05 less and some caption, the
// tabs or a page's first control would no longer fit.
TEST_F(MainWindowControls, TheFactorIsTheSmallestStepAtWhichEverythingFits)
{
    window->show();
    const double factor = std::round(window->width() / (7695 / 15.0) / 0.05) * 0.05;
    const double smaller = factor - 0.05;
    if (smaller < 1.0 - 1e-9)
        GTEST_SKIP() << "everything fits at the smallest factor";
    const auto pixels = [smaller](int twips) { return int(std::lround(twips / 15.0 * smaller)); };

    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    bool everythingFits = tabs.tabBar()->sizeHint().width() <= pixels(7575);
    for (const DesignedPlace& place : kDesignedPlaces) {
        const QWidget& widget = get(QString::fromLatin1(place.name));
        // The About tab's labels have no designed size; their room shrinks with the factor.
        const QSize room = place.width >= 0 ? QSize(pixels(place.width), pixels(place.height))
                                            : widget.size() * (smaller / factor);
        everythingFits = everythingFits && fitsRoom(widget, room);
    }
    EXPECT_FALSE(everythingFits) << "the window would fit at " << smaller;
}

} // namespace
} // namespace quarn::ui::test
