// The window from the keyboard alone: option-button groups that Tab enters at their
// selected member and the arrows walk, Enter on a focused push button, and dialogs whose
// Escape does nothing.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "ui/folder_pickers/device_not_ready.h"
#include "ui/folder_pickers/folder_picker.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

// Drives the window and its two dialogs by simulated key presses and compares the names of focused
// widgets, the checked buttons and the number of clicks. The fixture shows and activates the
// window on its second page. A test then puts the focus on a named widget, sends keys to whatever
// holds the focus at that moment and reads the outcome back as names. The table tests build a new
// window for each row, so no selection carries over. The dialog tests at the end do without the
// fixture and build their dialogs themselves.
class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it is asked for
        // here before the window is touched.
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Tab passes over controls on a page that is not showing, so the page has to be opened
        // before any test walks it. Indexes count from 0, which makes this the second page.
        tabs().setCurrentIndex(1); // "Advanced Game Parameters"
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, and both
        // focused() and key() depend on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTabWidget& tabs() const { return get<QTabWidget>(QStringLiteral("SSTab1")); }

    // Gives the tab bar the short name "tabs", since the bar is an inner widget of the tab
    // control. With no focus at all the answer is "(none)", so a comparison fails with a readable
    // text.
    QString focused() const
    {
        const QWidget* widget = QApplication::focusWidget();
        if (!widget)
            return QStringLiteral("(none)");
        return widget == tabs().tabBar() ? QStringLiteral("tabs") : widget->objectName();
    }

    // Qt ignores setFocus() on a disabled widget, so a demo control can be named here only after
    // "Check15" has been checked. The closing assertion catches a focus that did not move, but it
    // returns from this helper only and the calling test runs on.
    void focus(const QString& name)
    {
        QWidget& widget = name == QLatin1String("tabs") ? *tabs().tabBar() : get(name);
        widget.setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focused(), name);
    }

    // Looks up the focused widget anew for each press, so repeated Tabs follow the focus from stop
    // to stop. Some widget must hold the focus when this is called.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }

    // The selected members of a group, by name.
    QStringList selected(const QStringList& group) const
    {
        // The names come back in the order of the group passed in. Comparing the result with a
        // list of one name therefore proves both that this member is selected and that the others
        // are not.
        QStringList names;
        for (const QString& name : group)
            if (get<QAbstractButton>(name).isChecked())
                names << name;
        return names;
    }
};

// The members of each frame in its tab order, the order the arrows walk.
const QStringList kScreenSize { u"Option1"_s, u"Option2"_s, u"Option3"_s, u"Option4"_s, u"Option11"_s,
    u"Option12"_s, u"Option5"_s };
// By caption this runs 8, 16, 24 and 32 bit, then custom. The numbers in the names do not give the
// order, and the arrow tests depend on it.
const QStringList kBitDepth { u"Option9"_s, u"Option10"_s, u"Option8"_s, u"Option7"_s, u"Option6"_s };
// These are disabled until "Check15" is checked, and Option13 is already selected when the window
// is built.
const QStringList kDemoMode { u"Option13"_s, u"Option14"_s, u"Option15"_s, u"Option16"_s };

// Tab through the whole page: each group is one stop, at its first member while none is
// selected, and the disabled demo controls are passed over.
TEST_F(Keyboard, TabVisitsEachGroupOnceAcrossThePage)
{
    focus(u"tabs"_s);
    QStringList visited;
    // One press for each of the fourteen stops expected below, ending on the last button outside
    // the pages.
    for (int i = 0; i < 14; ++i) {
        key(Qt::Key_Tab);
        visited << focused();
    }
    // After "Check15" comes "Check16" directly, because the demo controls between them are
    // disabled. "Command1" is a stop because start() has not run; the load step can disable it.
    EXPECT_EQ(visited,
        QStringList({ u"Option1"_s, u"Text1"_s, u"Text2"_s, u"Option9"_s, u"Text4"_s, u"Check17"_s,
            u"Check18"_s, u"Check15"_s, u"Check16"_s, u"Text7"_s, u"Command1"_s, u"Command3"_s, u"Command2"_s,
            u"Command4"_s }));
}

TEST_F(Keyboard, TabEntersAGroupAtItsSelectedMemberAndLeavesIt)
{
    struct Case {
        const char* name;
        QStringList select; // selected by the program first
        QString from;
        Qt::KeyboardModifiers modifiers;
        QStringList stops; // where each Tab lands
    };
    // For "screen size backwards", Option11 is selected and the focus starts in Text1. The first
    // Shift+Tab lands on Option11, not on the last member Option5, and the second leaves the whole
    // group for the tab bar. "Record Demo" needs only "Check15" in its list, as Option13 is
    // selected from the start.
    const Case cases[] = {
        { "screen size, none selected", {}, u"tabs"_s, Qt::NoModifier, { u"Option1"_s, u"Text1"_s } },
        { "screen size, 640 x 480", { u"Option4"_s }, u"tabs"_s, Qt::NoModifier,
            { u"Option4"_s, u"Text1"_s } },
        { "screen size backwards", { u"Option11"_s }, u"Text1"_s, Qt::ShiftModifier,
            { u"Option11"_s, u"tabs"_s } },
        { "bit depth, none selected", {}, u"Text2"_s, Qt::NoModifier, { u"Option9"_s, u"Text4"_s } },
        { "bit depth, custom", { u"Option6"_s }, u"Text2"_s, Qt::NoModifier, { u"Option6"_s, u"Text4"_s } },
        { "bit depth backwards", { u"Option7"_s }, u"Text4"_s, Qt::ShiftModifier,
            { u"Option7"_s, u"Text2"_s } },
        { "demo mode, Record Demo", { u"Check15"_s }, u"Check15"_s, Qt::NoModifier,
            { u"Option13"_s, u"Text8"_s, u"File3"_s } },
        // The demo group stands between "Enable Demo Options" and the demo name whichever
        // mode is selected.
        { "demo mode, TimeDemo", { u"Check15"_s, u"Option16"_s }, u"Check15"_s, Qt::NoModifier,
            { u"Option16"_s, u"Text8"_s, u"File3"_s } },
        { "demo mode, FastDemo backwards", { u"Check15"_s, u"Option15"_s }, u"Text8"_s, Qt::ShiftModifier,
            { u"Option15"_s, u"Check15"_s } },
        { "demo mode, Play Demo, on to the size", { u"Check15"_s, u"Option14"_s }, u"Command8"_s,
            Qt::NoModifier, { u"Check16"_s, u"Text7"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An option selected for one row would still be the tab stop of its group in the next, so
        // each row gets a new window. SetUp() must follow, because it opens the second page and
        // activates the window.
        reopenWindow();
        SetUp();
        for (const QString& name : c.select)
            get<QAbstractButton>(name).setChecked(true);
        focus(c.from);
        QStringList stops;
        // Presses Tab as often as the row lists stops, so whatever follows the last one is not
        // looked at.
        for (qsizetype i = 0; i < c.stops.size(); ++i) {
            key(Qt::Key_Tab, c.modifiers);
            stops << focused();
        }
        EXPECT_EQ(stops, c.stops);
    }
}

// An arrow moves to the next or previous member in tab order, round the end, and clicks it:
// it alone is selected and its Click ran once, as for a mouse click.
TEST_F(Keyboard, ArrowsMoveThroughTheGroupAndSelect)
{
    struct Case {
        const char* name;
        const QStringList* group;
        QString start; // selected and focused first
        Qt::Key key;
        QString reached;
    };
    // In "right", Option11 follows Option4 because the list goes by tab order, not by number. Down
    // and Right both step forward, Up and Left both step back.
    const Case cases[] = {
        { "down", &kScreenSize, u"Option1"_s, Qt::Key_Down, u"Option2"_s },
        { "right", &kScreenSize, u"Option4"_s, Qt::Key_Right, u"Option11"_s },
        { "down past the end", &kScreenSize, u"Option5"_s, Qt::Key_Down, u"Option1"_s },
        { "up past the start", &kScreenSize, u"Option1"_s, Qt::Key_Up, u"Option5"_s },
        { "left", &kScreenSize, u"Option11"_s, Qt::Key_Left, u"Option4"_s },
        { "bit depth down", &kBitDepth, u"Option9"_s, Qt::Key_Down, u"Option10"_s },
        { "bit depth to custom", &kBitDepth, u"Option7"_s, Qt::Key_Right, u"Option6"_s },
        { "bit depth round", &kBitDepth, u"Option6"_s, Qt::Key_Down, u"Option9"_s },
        { "demo down", &kDemoMode, u"Option13"_s, Qt::Key_Down, u"Option14"_s },
        { "demo round", &kDemoMode, u"Option13"_s, Qt::Key_Up, u"Option16"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenWindow();
        SetUp();
        // Needed by the demo rows only, where the start option could not take the focus while
        // disabled. It does no harm to the other two groups.
        get<QAbstractButton>(QStringLiteral("Check15")).setChecked(true);
        get<QAbstractButton>(c.start).setChecked(true);
        focus(c.start);
        // The spies are made after the start option is set, so they count only what the arrow key
        // causes.
        QSignalSpy clicks(&get<QAbstractButton>(c.reached), &QAbstractButton::clicked);
        QSignalSpy startClicks(&get<QAbstractButton>(c.start), &QAbstractButton::clicked);

        key(c.key);

        EXPECT_EQ(focused(), c.reached);
        EXPECT_EQ(selected(*c.group), QStringList { c.reached });
        EXPECT_EQ(clicks.count(), 1);
        // The start option loses its selection without a click of its own.
        EXPECT_EQ(startClicks.count(), 0);
    }
}

TEST_F(Keyboard, ArrowsFromAGroupWithNoneSelectedAndPastADisabledMember)
{
    focus(u"tabs"_s);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), u"Option1"_s);
    EXPECT_TRUE(selected(kScreenSize).isEmpty()) << "entering the group selects nothing";
    get(QStringLiteral("Option2")).setEnabled(false);
    // Option2 is disabled, so Down goes from Option1 straight to Option3, and Up then skips it
    // again on the way back.
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), u"Option3"_s);
    EXPECT_EQ(selected(kScreenSize), QStringList { u"Option3"_s });
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), u"Option1"_s);
    EXPECT_EQ(selected(kScreenSize), QStringList { u"Option1"_s });
    // The values the window reports must follow the arrows as well, not just the buttons on
    // screen.
    EXPECT_EQ(window->values().number(Option::Op1), 1);
    EXPECT_EQ(window->values().number(Option::Op3), 0);
}

TEST_F(Keyboard, SelectingByProgramMovesTheTabStopAndNoneSelectedStillWorks)
{
    window->setChoice(Option::Op12, true);
    focus(u"tabs"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), u"Option12"_s);
    // Qt does not let setChecked(false) clear the checked member of an exclusive group, so going
    // back to no selection is a case of its own. The tab stop must then fall back to the first
    // member.
    window->setChoice(Option::Op12, false);
    EXPECT_TRUE(selected(kScreenSize).isEmpty());
    focus(u"tabs"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), u"Option1"_s);
    EXPECT_TRUE(selected(kScreenSize).isEmpty());
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonAndNoButtonIsTheDefault)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    // Prepares the launch further down, which is expected to start one process: an executable in
    // the fake folder and the game entry at index 2 selected.
    window->fillGameList(GameCatalogue::GameListCaptions({ true, true, true, true, true, true }));
    window->selectByTextAt(Option::Game, 2);
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }

    focus(u"Check2"_s); // Enter elsewhere presses nothing
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    // Nothing was launched, nothing was saved and the focused check box did not toggle. The
    // missing store file also shows that the later save is what creates it.
    EXPECT_TRUE(processes.starts().empty());
    EXPECT_FALSE(QFile::exists(storeFile()));
    EXPECT_FALSE(get<QAbstractButton>(QStringLiteral("Check2")).isChecked());

    focus(u"Command1"_s); // "Launch Game"
    key(Qt::Key_Return);
    EXPECT_EQ(processes.starts().size(), 1u);
    focus(u"Command2"_s); // "Save Settings"
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QFile::exists(storeFile()));
    // Still one start, so Enter on the save button did not reach the launch button too.
    EXPECT_EQ(processes.starts().size(), 1u);
}

TEST(DialogKeyboard, FolderPickerTakesEnterOnItsButtonsAndIgnoresEscape)
{
    const auto sharedDrives = std::make_shared<FakeDrives>();
    FakeDrives& drives = *sharedDrives;
    drives.setDrives({ QStringLiteral("/") });
    drives.setCurrentDrive(QStringLiteral("/"));
    // One round for the main Return key and one for Enter on the keypad, which Qt reports as a
    // different key with its own modifier. Each round needs a new picker, because accepting closes
    // it.
    for (const Qt::KeyboardModifiers modifiers :
        { Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier) }) {
        const Qt::Key enter = modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        FolderPicker picker(PickerKind::Pwad, sharedDrives);
        EXPECT_EQ(picker.windowType(), Qt::Dialog);
        QSignalSpy chosen(&picker, &FolderPicker::chosen);
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
        for (const QPushButton* button : picker.findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault());

        // A plain QDialog closes on Escape, whichever child the key reaches first. So it is sent
        // once to the widget focused at opening and once to the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(picker.isVisible()) << "Escape leaves the picker open";
        auto& ok = *picker.findChild<QPushButton*>(QStringLiteral("Command1"));
        ok.setFocus();
        QTest::keyClick(&ok, Qt::Key_Escape);
        EXPECT_TRUE(picker.isVisible());
        QTest::keyClick(&ok, enter, modifiers);
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_FALSE(picker.isVisible());
    }
    // This picker is not waited for to become active, as the key goes straight to the button and
    // not to the focused widget.
    FolderPicker picker(PickerKind::Demo, sharedDrives);
    picker.show();
    auto& cancel = *picker.findChild<QPushButton*>(QStringLiteral("Command2"));
    cancel.setFocus();
    QTest::keyClick(&cancel, Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
}

TEST(DialogKeyboard, DeviceNotReadyTakesEnterOnItsButtonsAndIgnoresEscape)
{
    DeviceNotReady dialog;
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    QSignalSpy retries(&dialog, &DeviceNotReady::retryClicked);
    QSignalSpy cancels(&dialog, &DeviceNotReady::cancelClicked);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
    auto& retry = *dialog.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto& cancel = *dialog.findChild<QPushButton*>(QStringLiteral("Command2"));
    // Retry must hold the focus from the opening on, without a call to setFocus().
    ASSERT_EQ(QApplication::focusWidget(), &retry);

    QTest::keyClick(&retry, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(retries.count() + cancels.count(), 0);
    QTest::keyClick(&retry, Qt::Key_Return);
    EXPECT_EQ(retries.count(), 1);
    cancel.setFocus();
    QTest::keyClick(&cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cancels.count(), 1);
    // The count of retries is unchanged, so Enter on the second button was not taken by the first.
    EXPECT_EQ(retries.count(), 1);
}

} // namespace
} // namespace quarn::ui::test
