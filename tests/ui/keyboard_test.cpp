// The window from the keyboard alone: option-button groups that Tab enters at their
// selected member and the arrows walk, Enter on a focused push button, and dialogs whose
// Escape does nothing.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "ui/device_not_ready.h"
#include "ui/folder_picker.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

namespace quarn::ui::test {
namespace {

class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        tabs().setCurrentIndex(1); // "Advanced Game Parameters"
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTabWidget& tabs() const { return get<QTabWidget>(QStringLiteral("SSTab1")); }

    QString focused() const
    {
        const QWidget* widget = QApplication::focusWidget();
        if (!widget)
            return QStringLiteral("(none)");
        return widget == tabs().tabBar() ? QStringLiteral("tabs") : widget->objectName();
    }

    void focus(const QString& name)
    {
        QWidget& widget = name == QLatin1String("tabs") ? *tabs().tabBar() : get(name);
        widget.setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focused(), name);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }

    // The selected members of a group, by name.
    QStringList selected(const QStringList& group) const
    {
        QStringList names;
        for (const QString& name : group)
            if (get<QAbstractButton>(name).isChecked())
                names << name;
        return names;
    }
};

// The members of each frame in its tab order, the order the arrows walk.
const QStringList kScreenSize { "Option1", "Option2", "Option3", "Option4", "Option11", "Option12",
    "Option5" };
const QStringList kBitDepth { "Option9", "Option10", "Option8", "Option7", "Option6" };
const QStringList kDemoMode { "Option13", "Option14", "Option15", "Option16" };

// Tab through the whole page: each group is one stop, at its first member while none is
// selected, and the disabled demo controls are passed over.
TEST_F(Keyboard, TabVisitsEachGroupOnceAcrossThePage)
{
    focus("tabs");
    QStringList visited;
    for (int i = 0; i < 14; ++i) {
        key(Qt::Key_Tab);
        visited << focused();
    }
    EXPECT_EQ(visited,
        QStringList({ "Option1", "Text1", "Text2", "Option9", "Text4", "Check17", "Check18", "Check15",
            "Check16", "Text7", "Command1", "Command3", "Command2", "Command4" }));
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
    const Case cases[] = {
        { "screen size, none selected", {}, "tabs", Qt::NoModifier, { "Option1", "Text1" } },
        { "screen size, 640 x 480", { "Option4" }, "tabs", Qt::NoModifier, { "Option4", "Text1" } },
        { "screen size backwards", { "Option11" }, "Text1", Qt::ShiftModifier, { "Option11", "tabs" } },
        { "bit depth, none selected", {}, "Text2", Qt::NoModifier, { "Option9", "Text4" } },
        { "bit depth, custom", { "Option6" }, "Text2", Qt::NoModifier, { "Option6", "Text4" } },
        { "bit depth backwards", { "Option7" }, "Text4", Qt::ShiftModifier, { "Option7", "Text2" } },
        { "demo mode, Record Demo", { "Check15" }, "Check15", Qt::NoModifier,
            { "Option13", "Text8", "File3" } },
        // The demo group stands between "Enable Demo Options" and the demo name whichever
        // mode is selected.
        { "demo mode, TimeDemo", { "Check15", "Option16" }, "Check15", Qt::NoModifier,
            { "Option16", "Text8", "File3" } },
        { "demo mode, FastDemo backwards", { "Check15", "Option15" }, "Text8", Qt::ShiftModifier,
            { "Option15", "Check15" } },
        { "demo mode, Play Demo, on to the size", { "Check15", "Option14" }, "Command8", Qt::NoModifier,
            { "Check16", "Text7" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenWindow();
        SetUp();
        for (const QString& name : c.select)
            get<QAbstractButton>(name).setChecked(true);
        focus(c.from);
        QStringList stops;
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
    const Case cases[] = {
        { "down", &kScreenSize, "Option1", Qt::Key_Down, "Option2" },
        { "right", &kScreenSize, "Option4", Qt::Key_Right, "Option11" },
        { "down past the end", &kScreenSize, "Option5", Qt::Key_Down, "Option1" },
        { "up past the start", &kScreenSize, "Option1", Qt::Key_Up, "Option5" },
        { "left", &kScreenSize, "Option11", Qt::Key_Left, "Option4" },
        { "bit depth down", &kBitDepth, "Option9", Qt::Key_Down, "Option10" },
        { "bit depth to custom", &kBitDepth, "Option7", Qt::Key_Right, "Option6" },
        { "bit depth round", &kBitDepth, "Option6", Qt::Key_Down, "Option9" },
        { "demo down", &kDemoMode, "Option13", Qt::Key_Down, "Option14" },
        { "demo round", &kDemoMode, "Option13", Qt::Key_Up, "Option16" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenWindow();
        SetUp();
        get<QAbstractButton>(QStringLiteral("Check15")).setChecked(true);
        get<QAbstractButton>(c.start).setChecked(true);
        focus(c.start);
        QSignalSpy clicks(&get<QAbstractButton>(c.reached), &QAbstractButton::clicked);
        QSignalSpy startClicks(&get<QAbstractButton>(c.start), &QAbstractButton::clicked);

        key(c.key);

        EXPECT_EQ(focused(), c.reached);
        EXPECT_EQ(selected(*c.group), QStringList { c.reached });
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(startClicks.count(), 0);
    }
}

TEST_F(Keyboard, ArrowsFromAGroupWithNoneSelectedAndPastADisabledMember)
{
    focus("tabs");
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "Option1");
    EXPECT_TRUE(selected(kScreenSize).isEmpty()) << "entering the group selects nothing";
    get(QStringLiteral("Option2")).setEnabled(false);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "Option3");
    EXPECT_EQ(selected(kScreenSize), QStringList { "Option3" });
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "Option1");
    EXPECT_EQ(selected(kScreenSize), QStringList { "Option1" });
    EXPECT_EQ(window->values().number(Option::Op1), 1);
    EXPECT_EQ(window->values().number(Option::Op3), 0);
}

TEST_F(Keyboard, SelectingByProgramMovesTheTabStopAndNoneSelectedStillWorks)
{
    window->setChoice(Option::Op12, true);
    focus("tabs");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Option12");
    window->setChoice(Option::Op12, false);
    EXPECT_TRUE(selected(kScreenSize).isEmpty());
    focus("tabs");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Option1");
    EXPECT_TRUE(selected(kScreenSize).isEmpty());
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonAndNoButtonIsTheDefault)
{
    files.addFile("", "quarn.exe");
    window->fillGameList(GameCatalogue::GameListCaptions({ true, true, true, true, true, true }));
    window->selectByTextAt(Option::Game, 2);
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }

    focus("Check2"); // Enter elsewhere presses nothing
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(processes.starts().empty());
    EXPECT_FALSE(QFile::exists(storeFile()));
    EXPECT_FALSE(get<QAbstractButton>(QStringLiteral("Check2")).isChecked());

    focus("Command1"); // "Launch Game"
    key(Qt::Key_Return);
    EXPECT_EQ(processes.starts().size(), 1u);
    focus("Command2"); // "Save Settings"
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QFile::exists(storeFile()));
    EXPECT_EQ(processes.starts().size(), 1u);
}

TEST(DialogKeyboard, FolderPickerTakesEnterOnItsButtonsAndIgnoresEscape)
{
    const auto sharedDrives = std::make_shared<FakeDrives>();
    FakeDrives& drives = *sharedDrives;
    drives.setDrives({ QStringLiteral("/") });
    drives.setCurrentDrive(QStringLiteral("/"));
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
    ASSERT_EQ(QApplication::focusWidget(), &retry);

    QTest::keyClick(&retry, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(retries.count() + cancels.count(), 0);
    QTest::keyClick(&retry, Qt::Key_Return);
    EXPECT_EQ(retries.count(), 1);
    cancel.setFocus();
    QTest::keyClick(&cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(retries.count(), 1);
}

} // namespace
} // namespace quarn::ui::test
