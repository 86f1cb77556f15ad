// What the main window tells assistive technology: the role, name and state of each
// control as its accessible interface reports them, which is what the AT-SPI bridge
// passes on to a screen reader.

#include "window_fixture.h"

#include "ui/accessibility/accessible_factory.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

class Accessibility : public WindowTest {
protected:
    void SetUp() override
    {
        installAccessibleInterfaces();
        WindowTest::SetUp();
    }

    QAccessibleInterface& interfaceOf(const QString& name) const
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&get(name));
        if (!iface)
            throw std::runtime_error("no accessible interface for " + name.toStdString());
        return *iface;
    }
};

struct Named {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

void PrintTo(const Named& row, std::ostream* out)
{
    *out << row.control << ": " << quarn::test::enumName(row.role) << " named \"" << row.name << '"';
}

class ControlNames : public Accessibility, public ::testing::WithParamInterface<Named> { };

// Every list and text box is heard by the label or the box beside it, never by its value
// or by the title of the frame it stands in.
TEST_P(ControlNames, EachListAndTextBoxIsNamedByWhatStandsBesideIt)
{
    const Named& row = GetParam();
    QAccessibleInterface& iface = interfaceOf(QString::fromLatin1(row.control));
    EXPECT_EQ(iface.role(), row.role);
    EXPECT_EQ(iface.text(QAccessible::Name), QString::fromUtf8(row.name));
}

constexpr auto List = QAccessible::ComboBox;
constexpr auto Files = QAccessible::List;
constexpr auto Text = QAccessible::EditableText;

INSTANTIATE_TEST_SUITE_P(MainWindow, ControlNames,
    ::testing::Values(Named { "Combo1", List, "Game Select" },
        Named { "Combo2", List, "Warp to Episode/Level" }, Named { "Combo3", List, "Skill Level" },
        Named { "Combo4", List, "Savegame Slot (0-7)" }, Named { "File1", Files, "Use Custom PWAD" },
        Named { "File2", Files, "DeHackEd Patch" }, Named { "File3", Files, "Demo File Name:" },
        Named { "Text3", Text, "Heapsize:" }, Named { "Text6", Text, "Turbo:" },
        Named { "Text5", Text, "Timer:" }, Named { "Text1", Text, "Custom width" },
        Named { "Text2", Text, "Custom height" }, Named { "Text4", Text, "Custom bit depth" },
        Named { "Text8", Text, "Record Demo:" }, Named { "Text7", Text, "Maximum Demo Size:" },
        Named { "Frame3", QAccessible::Grouping, "Screen Size" },
        Named { "Frame4", QAccessible::Grouping, "Screen Bit Depth (bpp)" },
        Named { "Frame9", QAccessible::Grouping, "Demo Options" },
        Named { "Image1", QAccessible::Graphic, "Quarn Launcher icon" }),
    [](const ::testing::TestParamInfo<Named>& info) { return std::string(info.param.control); });

// A list that shows an entry still says what it is.
TEST_F(Accessibility, ADropDownListKeepsItsNameAndShowsItsEntryAsItsValue)
{
    window->start();
    auto& skills = get<QComboBox>(QStringLiteral("Combo3"));
    skills.setCurrentIndex(3);
    QAccessibleInterface& iface = interfaceOf(QStringLiteral("Combo3"));
    EXPECT_EQ(iface.text(QAccessible::Name), u"Skill Level"_s);
    EXPECT_EQ(iface.text(QAccessible::Value), u"Ultra-Violence"_s);
    EXPECT_EQ(iface.text(QAccessible::Description), u"Sets the skill level that you want."_s);
    ASSERT_EQ(iface.childCount(), 1);
    EXPECT_EQ(iface.child(0)->object(), skills.view());
    EXPECT_EQ(iface.indexOfChild(iface.child(0)), 0);
}

// A game whose IWAD is missing is drawn as hyphens and read out as a game that is not found.
TEST_F(Accessibility, AMissingGameIsReadAsNotFound)
{
    const QString hyphens = u"-----------------------"_s;
    window->fillGameList({ u"(NONE)"_s, u"Ultimate DOOM"_s, hyphens, u"DOOM II - French Version"_s, hyphens,
        u"TNT - Evilution"_s, u"Plutonia Experiment"_s });
    auto& games = get<QComboBox>(u"Combo1"_s);
    QAccessibleInterface& iface = interfaceOf(u"Combo1"_s);
    for (const auto& [index, drawn, spoken] : { std::tuple { 1, u"Ultimate DOOM"_s, u"Ultimate DOOM"_s },
             std::tuple { 2, hyphens, u"Game not found"_s },
             std::tuple { 4, hyphens, u"Game not found"_s } }) {
        SCOPED_TRACE(index);
        games.setCurrentIndex(index);
        EXPECT_EQ(games.itemText(index), drawn);
        EXPECT_EQ(games.currentText(), drawn);
        EXPECT_EQ(iface.text(QAccessible::Value), spoken);
        ASSERT_NE(iface.textInterface(), nullptr);
        EXPECT_EQ(iface.textInterface()->text(0, iface.textInterface()->characterCount()), spoken);
        QAccessibleInterface* popup = iface.child(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->child(index), nullptr);
        EXPECT_EQ(popup->child(index)->text(QAccessible::Name), spoken);
    }
}

// A screen reader reads a text box's line run by run of its text attributes: each box is read
// whole, its last character too, and its selection, as the focus coming in by Tab makes it, too.
TEST_F(Accessibility, ATextBoxIsReadWholeByItsAttributeRuns)
{
    window->start();
    for (const auto& [control, value] :
        { std::pair { u"Text6"_s, u"100"_s }, std::pair { u"Text3"_s, u"8"_s },
            std::pair { u"Text1"_s, u"640"_s }, std::pair { u"Text7"_s, u"1234567"_s } }) {
        SCOPED_TRACE(control.toStdString());
        auto& box = get<QLineEdit>(control);
        box.setText(value);
        box.selectAll();
        QAccessibleTextInterface* text = interfaceOf(control).textInterface();
        ASSERT_NE(text, nullptr);
        QString read;
        for (int offset = 0; offset < text->characterCount();) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            read += text->text(qMax(start, offset), end);
            offset = qMax(end, offset + 1);
        }
        EXPECT_EQ(read, value);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(text->text(start, end), value);
        EXPECT_EQ(text->cursorPosition(), value.size());
    }
}

// A screen reader lists the program's windows by their frames and reads a frame's title
// when the focus enters it: the main window is one, named by its caption, and the
// controls stand inside it.
TEST_F(Accessibility, TheMainWindowIsAFrameNamedByItsCaption)
{
    window->start();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), u"Quarn Launcher"_s);
    EXPECT_EQ(iface->parent()->role(), QAccessible::Application);
    QAccessibleInterface& launch = interfaceOf(QStringLiteral("Command1"));
    EXPECT_EQ(launch.parent()->object(), window.get());
    EXPECT_GE(iface->indexOfChild(&launch), 0);
}

// The three lines in "Demo Options" are drawing, not controls: each is a separator with no
// name, where Qt would report a filler named after the frame.
TEST_F(Accessibility, TheDrawnLinesAreNamelessSeparators)
{
    for (const QString& line : { u"Line1"_s, u"Line2"_s, u"Line3"_s }) {
        SCOPED_TRACE(line.toStdString());
        const QAccessibleInterface& iface = interfaceOf(line);
        EXPECT_EQ(iface.role(), QAccessible::Separator);
        EXPECT_EQ(iface.text(QAccessible::Name), QString());
    }
}

// A control added later without a name of its own, or two sharing one, shows here.
TEST_F(Accessibility, NoTwoListsOrTextBoxesShareAName)
{
    std::set<QString> names;
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(widget) && !qobject_cast<QLineEdit*>(widget)
            && !qobject_cast<QListView*>(widget))
            continue;
        if (widget->window() != window.get())
            continue; // a drop-down list's popup
        ++controls;
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(names.insert(name).second) << name.toStdString();
    }
    EXPECT_EQ(controls, 4 + 3 + 8);
}

struct OptionRow {
    const char* button;
    const char* caption;
    const char* group;
};

void PrintTo(const OptionRow& row, std::ostream* out)
{
    *out << row.button << ": \"" << row.caption << "\" in \"" << row.group << '"';
}

class OptionButtons : public Accessibility, public ::testing::WithParamInterface<OptionRow> { };

// The option buttons of a frame exclude each other, and a listener hears that.
TEST_P(OptionButtons, AreRadioButtonsInANamedPanelAndCheckedOnlyWhenSelected)
{
    const OptionRow& row = GetParam();
    const QString name = QString::fromLatin1(row.button);
    click(QStringLiteral("Check15")); // the demo modes are enabled with the demo options
    auto& button = get<QAbstractButton>(name);
    button.setChecked(false);
    QAccessibleInterface& iface = interfaceOf(name);
    EXPECT_EQ(iface.role(), QAccessible::RadioButton);
    EXPECT_EQ(iface.text(QAccessible::Name), QString::fromUtf8(row.caption));
    EXPECT_TRUE(iface.state().checkable);
    EXPECT_FALSE(iface.state().checked);
    ASSERT_NE(iface.parent(), nullptr);
    EXPECT_EQ(iface.parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(iface.parent()->text(QAccessible::Name), QString::fromUtf8(row.group));

    click(button);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(iface.state().checked);
    // The others of its frame are heard unchecked.
    for (int i = 0; i < iface.parent()->childCount(); ++i) {
        QAccessibleInterface* other = iface.parent()->child(i);
        if (other->role() == QAccessible::RadioButton && other->object() != &button) {
            EXPECT_FALSE(other->state().checked) << other->text(QAccessible::Name).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, OptionButtons,
    ::testing::Values(OptionRow { "Option1", "320 x 200", "Screen Size" },
        OptionRow { "Option2", "320 x 240", "Screen Size" },
        OptionRow { "Option3", "640 x 400", "Screen Size" },
        OptionRow { "Option4", "640 x 480", "Screen Size" },
        OptionRow { "Option11", "800 x 600", "Screen Size" },
        OptionRow { "Option12", "1024 x 768", "Screen Size" },
        OptionRow { "Option5", "Custom:", "Screen Size" },
        OptionRow { "Option9", "8 bit (default)", "Screen Bit Depth (bpp)" },
        OptionRow { "Option10", "16 bit", "Screen Bit Depth (bpp)" },
        OptionRow { "Option8", "24 bit", "Screen Bit Depth (bpp)" },
        OptionRow { "Option7", "32 bit", "Screen Bit Depth (bpp)" },
        OptionRow { "Option6", "Custom:", "Screen Bit Depth (bpp)" },
        OptionRow { "Option13", "Record Demo:", "Demo Options" },
        OptionRow { "Option14", "Play Demo", "Demo Options" },
        OptionRow { "Option15", "FastDemo", "Demo Options" },
        OptionRow { "Option16", "TimeDemo", "Demo Options" }),
    [](const ::testing::TestParamInfo<OptionRow>& info) { return std::string(info.param.button); });

struct SwitchRow {
    const char* name;
    int value; // as stored: 0 unticked, 1 ticked, 2 greyed
    bool checked;
    bool indeterminate;
};

void PrintTo(const SwitchRow& row, std::ostream* out)
{
    *out << row.name << ": stored " << row.value << (row.checked ? ", checked" : ", not checked")
         << (row.indeterminate ? ", indeterminate" : ", not indeterminate");
}

class SwitchStates : public Accessibility, public ::testing::WithParamInterface<SwitchRow> { };

// Every check box of the window, in each of its three states.
TEST_P(SwitchStates, AGreyedBoxIsIndeterminateAndNotChecked)
{
    const SwitchRow& row = GetParam();
    int boxes = 0;
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind != OptionKind::Switch)
            continue;
        ++boxes;
        window->setSwitch(entry.id, row.value);
        const QAccessibleInterface& iface = interfaceOf(controlOf(entry.id));
        SCOPED_TRACE(controlOf(entry.id).toStdString());
        EXPECT_EQ(iface.role(), QAccessible::CheckBox);
        EXPECT_EQ(iface.text(QAccessible::Name), get<QAbstractButton>(controlOf(entry.id)).text());
        EXPECT_TRUE(iface.state().checkable);
        EXPECT_EQ(iface.state().checked, row.checked);
        EXPECT_EQ(iface.state().checkStateMixed, row.indeterminate);
    }
    EXPECT_EQ(boxes, 18);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, SwitchStates,
    ::testing::Values(SwitchRow { "Unticked", 0, false, false }, SwitchRow { "Ticked", 1, true, false },
        SwitchRow { "Greyed", 2, false, true }),
    [](const ::testing::TestParamInfo<SwitchRow>& info) { return std::string(info.param.name); });

class PageTabs : public Accessibility, public ::testing::WithParamInterface<int> { };

// The tab of the shown page is selected, and only it; pressing a tab shows its page.
TEST_P(PageTabs, TheShownPagesTabIsSelected)
{
    const QStringList captions { u"Game Parameters"_s, u"Advanced Game Parameters"_s, u"Deathmatch Options"_s,
        u"About Quarn Launcher"_s };
    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    window->show();
    tabs.setCurrentIndex(GetParam());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabs.tabBar());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* tab = list->child(i);
        ASSERT_NE(tab, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), captions[i]);
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_TRUE(tab->state().selectable);
        EXPECT_EQ(tab->state().selected, i == GetParam());
        EXPECT_EQ(list->child(i), tab); // asked again, the same tab
    }
    const int other = (GetParam() + 1) % 4;
    list->child(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.currentIndex(), other);
    EXPECT_TRUE(list->child(other)->state().selected);
    EXPECT_FALSE(list->child(GetParam())->state().selected);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PageTabs, ::testing::Values(0, 1, 2, 3),
    [](const ::testing::TestParamInfo<int>& info) { return "Page" + std::to_string(info.param + 1); });

} // namespace
} // namespace quarn::ui::test
