// The page keys turn the tab control's page wherever the focus is in the main window, and
// the focused control keeps its value.

#include "window_fixture.h"

#include "core/game_catalogue.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

struct PageKey {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    int fromPage;
    const char* focus; // a control on that page, or below the tab control
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toPage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PageKey's namespace;
// otherwise a failing row is printed as raw bytes.
void PrintTo(const PageKey& row, std::ostream* out)
{
    *out << row.name << ": page " << row.fromPage << ", " << row.focus << " focused, "
         << quarn::test::enumName(row.modifiers) << '+' << quarn::test::enumName(row.key) << " to page "
         << row.toPage;
}

class PageKeys : public WindowTest, public ::testing::WithParamInterface<PageKey> {
protected:
    QTabWidget& tabs() const { return get<QTabWidget>(QStringLiteral("SSTab1")); }
};

// The text a control shows, for the check that the key left it alone.
QString valueOf(QWidget& widget)
{
    if (auto* list = qobject_cast<QComboBox*>(&widget))
        return list->currentText();
    if (auto* text = qobject_cast<QLineEdit*>(&widget))
        return text->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // Any other kind of widget gives an empty text before and after the key, so a row's focus
    // should be one of the three kinds above for the comparison to mean something.
    return {};
}

TEST_P(PageKeys, TurnThePageAndLeaveTheFocusedControlAsItWas)
{
    const PageKey& c = GetParam();
    window->start();
    window->fillGameList(GameCatalogue::GameListCaptions({ false, true, false, false, false, false }));
    window->selectByTextAt(Option::Game, 2);  // DOOM II
    // Positions count from 0, so 6 is the seventh map. It has entries on both sides, so a page key
    // that the list took for itself would change the text in either direction.
    window->selectByTextAt(Option::Level, 6); // MAP07
    ASSERT_EQ(get<QComboBox>(QStringLiteral("Combo1")).currentText(), u"DOOM II"_s);
    window->activateWindow();
    // The application has no focus widget until one of its windows is active, so the focus can be
    // set and checked only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Turned before the focus is set, as a control on a hidden page cannot take the focus yet.
    tabs().setCurrentIndex(c.fromPage);
    QWidget& focus = get(QString::fromLatin1(c.focus));
    focus.setFocus(Qt::OtherFocusReason);
    // keyClick delivers to the widget it is given, focused or not, so the focus has to be proved
    // separately.
    ASSERT_EQ(QApplication::focusWidget(), &focus);
    const QString before = valueOf(focus);
    ASSERT_EQ(get<QComboBox>(QStringLiteral("Combo2")).currentText(), u"MAP07"_s);

    // Sent to the focused control rather than to the tabs, so that the control has its chance to
    // act on the key.
    QTest::keyClick(&focus, c.key, c.modifiers);

    EXPECT_EQ(tabs().currentIndex(), c.toPage);
    EXPECT_EQ(valueOf(focus), before);
    // Both lists are checked in every row, also when the focus is elsewhere.
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo1")).currentText(), u"DOOM II"_s);
    EXPECT_EQ(get<QComboBox>(QStringLiteral("Combo2")).currentText(), u"MAP07"_s);
    EXPECT_TRUE(get(QStringLiteral("Command1")).isEnabled());
}

// Where the focus is after a page key: on a control of the new page when it came from one
// on the old page, on the new page's tab when that page has nothing to take it or when the
// key was pressed below the tab control.
struct FocusLanding {
    const char* name;
    int fromPage;
    const char* focus;
    int toPage;
    const char* lands; // a control's name, or "tabs" for the tab bar
};

void PrintTo(const FocusLanding& row, std::ostream* out) { *out << row.name; }

class PageKeyFocus : public WindowTest, public ::testing::WithParamInterface<FocusLanding> {
protected:
    QWidget& named(const char* name) const
    {
        if (QString::fromLatin1(name) == QLatin1String("tabs"))
            return *get<QTabWidget>(QStringLiteral("SSTab1")).tabBar();
        return get(name);
    }
};

TEST_P(PageKeyFocus, LandsWhereItCanBeSeen)
{
    const FocusLanding& c = GetParam();
    window->start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    tabs.setCurrentIndex(c.fromPage);
    QWidget& focus = named(c.focus);
    focus.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &focus);

    QTest::keyClick(&focus, Qt::Key_Tab, Qt::ControlModifier);

    ASSERT_EQ(tabs.currentIndex(), c.toPage);
    EXPECT_EQ(QApplication::focusWidget(), &named(c.lands))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PageKeyFocus,
    ::testing::Values(FocusLanding { "FromAListToTheFirstControlOfTheNextPage", 0, "Combo2", 1, "Option1" },
        FocusLanding { "FromAControlToTheTabOfAnEmptyPage", 1, "Option1", 2, "tabs" },
        FocusLanding { "FromTheTabOfAnEmptyPageToTheTabOfAPageOfLabels", 2, "tabs", 3, "tabs" },
        FocusLanding { "FromAPageOfLabelsBackToTheFirstPagesTab", 3, "tabs", 0, "tabs" },
        FocusLanding { "FromAButtonBelowToTheNewPagesTab", 0, "Command4", 1, "tabs" }),
    [](const ::testing::TestParamInfo<FocusLanding>& info) { return std::string(info.param.name); });

constexpr auto Ctrl = Qt::ControlModifier;
// Qt reports Tab with Shift held as Key_Backtab, so the backward rows pair that key with both
// modifiers.
const auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The pages run from 0 to 3 and wrap: back from 0 gives 3, and forward from 3 gives 0. Command1
// and Command4 appear with page 0.
INSTANTIATE_TEST_SUITE_P(MainWindow, PageKeys,
    ::testing::Values(PageKey { "CtrlPageDownOnTheGameList", 0, "Combo1", Qt::Key_PageDown, Ctrl, 1 },
        PageKey { "CtrlPageUpOnTheGameListWraps", 0, "Combo1", Qt::Key_PageUp, Ctrl, 3 },
        PageKey { "CtrlTabOnTheLevelList", 0, "Combo2", Qt::Key_Tab, Ctrl, 1 },
        PageKey { "CtrlShiftTabOnTheSkillList", 0, "Combo3", Qt::Key_Backtab, CtrlShift, 3 },
        PageKey { "CtrlTabOnACheckBox", 0, "Check2", Qt::Key_Tab, Ctrl, 1 },
        PageKey { "CtrlPageDownInATextBox", 0, "Text6", Qt::Key_PageDown, Ctrl, 1 },
        PageKey { "CtrlTabOnLaunchGame", 0, "Command1", Qt::Key_Tab, Ctrl, 1 },
        PageKey { "CtrlShiftTabOnExit", 0, "Command4", Qt::Key_Backtab, CtrlShift, 3 },
        PageKey { "CtrlPageUpOnAnOptionButton", 1, "Option1", Qt::Key_PageUp, Ctrl, 0 },
        PageKey { "CtrlTabFromTheLastPageWraps", 3, "Command2", Qt::Key_Tab, Ctrl, 0 },
        PageKey { "CtrlPageDownOnTheTabs", 2, "Command3", Qt::Key_PageDown, Ctrl, 3 }),
    [](const ::testing::TestParamInfo<PageKey>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::ui::test
