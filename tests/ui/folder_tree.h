#pragma once

// A machine's drives and folders for the tests of the folder lists and the pickers, and how
// a test reads and clicks a folder list.

#include "ui/folder_pickers/folder_list.h"

#include "support/fake_drives.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace quarn::ui::test {

using quarn::test::FakeDrives;

// The lines of a folder list from the top, each indented by two blanks per level.
inline QStringList linesOf(const FolderList& list)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(&list)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines << QString(QString(depth * 2, u' ') + (*it)->text(0));
    }
    return lines;
}

inline QTreeWidgetItem* lineOf(const FolderList& list, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

inline void doubleClickLine(FolderList& list, const QString& text)
{
    QTreeWidgetItem* line = lineOf(list, text);
    ASSERT_NE(line, nullptr) << text.toStdString();
    list.scrollToItem(line);
    // A widget receives a double-click as a press and release followed by the double-click.
    const QPoint at = list.visualItemRect(line).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// A machine with the current folder on the root volume, a network share whose current
// folder is its root, and a USB drive without a medium.
inline void setUpDrives(FakeDrives& drives)
{
    drives.setDrives({ QStringLiteral("/"), QStringLiteral("/media/usb"), QStringLiteral("/mnt/net") });
    drives.setCurrentDrive(QStringLiteral("/"));
    drives.setCurrentFolder(QStringLiteral("/"), QStringLiteral("/home/ann/games"));
    drives.setSubfolders(QStringLiteral("/home"), { QStringLiteral("ann") });
    drives.setSubfolders(
        QStringLiteral("/home/ann/games"), { QStringLiteral("doom"), QStringLiteral("heretic") });
    drives.setSubfolders(QStringLiteral("/home/ann/games/doom"), { QStringLiteral("maps") });
    drives.setSubfolders(QStringLiteral("/mnt/net"), { QStringLiteral("saves"), QStringLiteral("shared") });
    drives.setDriveFailing(QStringLiteral("/media/usb"));
}

inline const QString kStart = QStringLiteral("/home/ann/games");

} // namespace quarn::ui::test
