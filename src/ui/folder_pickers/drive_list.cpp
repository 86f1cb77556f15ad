/*
 * Fills a drop-down list in two stages: the current drive alone, then all drives once the list is
 * shown or setDrive misses. Each entry pairs a display text with the drive's name as data, and
 * lookups try both. Both fills block signals, so driveChanged comes only from a later change of
 * index. Until setDrives has run there is nothing to list.
 */
#include "ui/folder_pickers/drive_list.h"

#include "ui/accessibility/accessible_drop_down.h"
#include "ui/folder_pickers/drive_texts.h"

#include <QSignalBlocker>

#include <algorithm>

namespace quarn::ui {
namespace {

constexpr int kNameRole = Qt::UserRole;

} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    announceEntryChanges(*this);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit driveChanged(itemText(index));
    });
}

void DriveList::setDrives(const platform::Drives& drives)
{
    m_drives = &drives;
    m_listed = false;
    const QString current = drives.currentDrive();
    std::vector<platform::Drive> found = drives.drives();
    std::erase_if(found, [&current](const platform::Drive& drive) { return drive.name != current; });
    if (found.empty())
        found.push_back({ current, {} });
    const std::vector<DriveText> texts = askDriveTexts({ found.front() }, drives.readBound());

    const QSignalBlocker blocker(this);
    clear();
    // No text comes back when the drive says it is not one to offer; its bare name then keeps the
    // list from being empty.
    addItem(texts.empty() ? current : texts.front().text, current);
    setCurrentIndex(0);
}

bool DriveList::setDrive(const QString& drive)
{
    int index = indexOf(drive);
    // Once all drives are listed, an unknown one fails at once instead of asking every drive
    // again.
    if (index < 0 && !m_listed) {
        listAllDrives();
        index = indexOf(drive);
    }
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

void DriveList::showEvent(QShowEvent* event)
{
    if (!m_listed)
        listAllDrives();
    QComboBox::showEvent(event);
}

void DriveList::listAllDrives()
{
    if (!m_drives)
        return;
    m_listed = true;
    const QString shownText = currentText();
    const QString shownName = currentData(kNameRole).toString();
    const std::vector<DriveText> texts = askDriveTexts(m_drives->drives(), m_drives->readBound());

    // clear() and the first addItem() both move the current index, which would raise driveChanged
    // though nobody chose a drive.
    const QSignalBlocker blocker(this);
    clear();
    for (const DriveText& text : texts)
        addItem(text.text, text.name);
    // The drive shown stays shown, also when it is gone from the system meanwhile.
    int shown = findData(shownName, kNameRole);
    if (shown < 0) {
        addItem(shownText, shownName);
        shown = count() - 1;
    }
    setCurrentIndex(shown);
}

int DriveList::indexOf(const QString& drive) const
{
    const int byText = findText(drive);
    return byText >= 0 ? byText : findData(drive, kNameRole);
}

} // namespace quarn::ui
