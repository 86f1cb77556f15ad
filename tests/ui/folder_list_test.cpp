// The folder list on its own, over fake drives.

#include "ui/folder_pickers/folder_list.h"

#include "folder_tree.h"
#include "support/qt_print.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

using namespace test;

// The list is filled and shown before each case, standing at kStart. The cases then drive it by
// calls, keys or double clicks and compare its path and its lines, while the fake drives stay
// within reach to be changed under it.
class FolderListTest : public ::testing::Test {
protected:
    FolderListTest()
    {
        // The folders have to exist before the list gets the drives: nothing here opens a folder,
        // yet the cases find the list at kStart.
        setUpDrives(drives);
        list.setDrives(sharedDrives);
        list.resize(300, 300);
        list.show();
    }

    // Members are initialised in this order, so the pointer must come before the reference bound
    // to its object.
    const std::shared_ptr<FakeDrives> sharedDrives = std::make_shared<FakeDrives>();
    FakeDrives& drives = *sharedDrives;
    FolderList list;
};

TEST_F(FolderListTest, ShowsThePathFromTheRootDownAndTheSubfoldersBelow)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    EXPECT_EQ(list.path(), kStart);
    // Two spaces of indent for each level below the root: doom, four levels down, has eight.
    EXPECT_EQ(linesOf(list),
        QStringList({ u"/"_s, u"  home"_s, u"    ann"_s, u"      games"_s, u"        doom"_s,
            u"        heretic"_s }));
    EXPECT_EQ(list.currentItem(), lineOf(list, QStringLiteral("games")));
}

// The list's one column is heard by what it holds: a screen reader announces the column
// header as it enters the list, even with the header hidden, and a bare column number
// tells the listener nothing.
TEST_F(FolderListTest, ItsColumnIsHeardAsFolders)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->tableInterface(), nullptr);
    int headers = 0;
    // The header is one child among the table's cells, so it is picked out by its role.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child->role() != QAccessible::ColumnHeader)
            continue;
        ++headers;
        EXPECT_EQ(child->text(QAccessible::Name), u"Folders"_s);
    }
    // Without this count the loop would pass with no header found at all.
    EXPECT_EQ(headers, 1);
}

TEST_F(FolderListTest, HighlightingOpensNothingAndEnterOpensTheHighlightedFolder)
{
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    // Return acts on the current line, so the key press below means something only if Down went
    // from games to doom.
    ASSERT_EQ(list.currentItem(), lineOf(list, QStringLiteral("doom")));
    EXPECT_EQ(list.path(), kStart);

    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/doom"));
    EXPECT_EQ(linesOf(list).last(), QStringLiteral("          maps"));
}

TEST_F(FolderListTest, AFolderTypedWithExtraSlashesOrDotsOpensAsItsPlainPath)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    ASSERT_TRUE(list.openFolder(QStringLiteral("/home//ann/games/./doom/")));
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/doom"));
    ASSERT_TRUE(list.openFolder(QStringLiteral("/home/ann/games/doom/../heretic")));
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/heretic"));
}

TEST_F(FolderListTest, DoubleClickMovesIntoASubfolderOrUpToAnAncestor)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    doubleClickLine(list, QStringLiteral("heretic"));
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/heretic"));

    // home is now an ancestor, three levels above heretic; opening it drops the lines below ann.
    doubleClickLine(list, QStringLiteral("home"));
    EXPECT_EQ(list.path(), QStringLiteral("/home"));
    EXPECT_EQ(linesOf(list), QStringList({ u"/"_s, u"  home"_s, u"    ann"_s }));
}

TEST_F(FolderListTest, AFolderThatCannotBeListedLeavesTheListAsItWas)
{
    // Set once the list is filled, so doom still has a line to double-click.
    drives.setFolderFailing(QStringLiteral("/home/ann/games/doom"));
    const QStringList before = linesOf(list);

    EXPECT_FALSE(list.openFolder(QStringLiteral("/home/ann/games/doom")));
    doubleClickLine(list, QStringLiteral("doom"));
    EXPECT_FALSE(list.openDrive(QStringLiteral("/media/usb")));

    EXPECT_EQ(list.path(), kStart);
    EXPECT_EQ(linesOf(list), before);
}

TEST_F(FolderListTest, OpeningADriveShowsItsCurrentFolder)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    // Moves the first drive's shown folder away from kStart, so that the last check can tell the
    // two apart.
    ASSERT_TRUE(list.openFolder(QStringLiteral("/home/ann/games/doom")));
    ASSERT_TRUE(list.openDrive(QStringLiteral("/mnt/net")));
    EXPECT_EQ(list.path(), QStringLiteral("/mnt/net"));
    EXPECT_EQ(linesOf(list),
        QStringList({ u"/"_s, u"  mnt"_s, u"    net"_s, u"      saves"_s, u"      shared"_s }));

    // Back on the first drive: its current folder, not the folder opened on it before.
    ASSERT_TRUE(list.openDrive(QStringLiteral("/")));
    EXPECT_EQ(list.path(), kStart);
}

// What the list shows as a line's tooltip when the pointer rests on it; empty for none.
QString toolTipOver(FolderList& list, const QString& line)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return u"(an earlier tooltip stays)"_s;
    QTreeWidgetItem* item = lineOf(list, line);
    if (!item)
        return u"(no such line)"_s;
    list.scrollToItem(item);
    const QPoint at = list.visualItemRect(item).center();
    QHelpEvent event(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Nested long names that begin alike are cut to the same start; each shows whole as its
// tooltip, while a line shown whole has no tooltip.
TEST_F(FolderListTest, ANameCutInTheListShowsWholeAsItsTooltip)
{
    const QString start = u"Quarn games collected over the years, "_s;
    const QString first = start + u"the first part of them all"_s;
    const QString second = start + u"the second part of them all"_s;
    const QString third = start + u"the third part of them, maps"_s;
    ASSERT_EQ(first.size(), 64);
    const QString open = u"/"_s + first + u"/"_s + second;
    drives.setSubfolders(u"/"_s + first, { second });
    drives.setSubfolders(open, { third, u"maps"_s });
    ASSERT_TRUE(list.openFolder(open));
    list.resize(200, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const struct {
        QString line;
        QString tooltip;
    } cases[] = {
        { first, first },
        { second, second },
        { third, third },
        { u"maps"_s, QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolTipOver(list, c.line), c.tooltip) << c.line.toStdString();
}

// The tooltip window on the screen, or null.
QWidget* shownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::ToolTip && widget->isVisible())
            return widget;
    return nullptr;
}

// What a screen reader reads from the tooltip on the screen; empty for none.
QString tipRead()
{
    QWidget* tip = shownTip();
    QAccessibleInterface* iface = tip ? QAccessible::queryAccessibleInterface(tip) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// A name the line does not show as its characters, cut or not, shows whole as its tooltip:
// a line break as a line break, and a name that reads as markup as its characters.
TEST_F(FolderListTest, ANameShownOtherwiseThanAsItsCharactersShowsWholeAsItsTooltip)
{
    const QStringList names = {
        u"new\nline"_s,
        u"new\u2028line"_s,
        u"bell\u0007"_s,
        u"<b>Doom</b>   maps of the years,  every one"_s,
    };
    drives.setSubfolders(kStart, names);
    ASSERT_TRUE(list.openFolder(kStart));
    list.resize(200, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    for (const QString& name : names) {
        EXPECT_FALSE(toolTipOver(list, name).isEmpty()) << name.toStdString();
        EXPECT_EQ(tipRead(), name) << name.toStdString();
    }
}

// A name wider than the screen wraps in its tooltip, which stays on the screen and holds every
// character of it, even where the name has no place to break.
TEST_F(FolderListTest, ANameWiderThanTheScreenWrapsInItsTooltip)
{
    const QString longest(255, u'N');
    const QString words = u"maps "_s.repeated(60);
    drives.setSubfolders(kStart, { longest, words });
    ASSERT_TRUE(list.openFolder(kStart));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    for (const QString& name : { longest, words }) {
        ASSERT_FALSE(toolTipOver(list, name).isEmpty()) << name.toStdString();
        const QWidget* tip = shownTip();
        ASSERT_NE(tip, nullptr);
        const QRect screen = tip->screen()->availableGeometry();
        const QRect shown = tip->frameGeometry();
        EXPECT_TRUE(screen.contains(shown))
            << shown.width() << "x" << shown.height() << " at " << shown.x() << "," << shown.y()
            << " on a screen of " << screen.width() << "x" << screen.height();
        EXPECT_EQ(tipRead().remove(QChar(0x200B)), name) << name.toStdString();
    }
}

} // namespace
} // namespace quarn::ui
