#include "ui/folder_pickers/folder_pickers.h"

#include "ui/folder_pickers/device_not_ready.h"
#include "ui/folder_pickers/drive_list.h"
#include "ui/folder_pickers/folder_list.h"
#include "ui/folder_pickers/folder_picker.h"

#include <QEventLoop>

#include <utility>

namespace quarn::ui {
namespace {

// The order in which the Device Not Ready dialog's Retry and Cancel go through the pickers.
constexpr std::array kPickerOrder { PickerKind::Pwad, PickerKind::Patch, PickerKind::Savegame,
    PickerKind::Demo };

std::size_t slotOf(PickerKind kind) { return static_cast<std::size_t>(kind); }

} // namespace

FolderPickers::FolderPickers(std::shared_ptr<const platform::Drives> drives, QObject* parent)
    : QObject(parent)
    , m_drives(std::move(drives))
{
}

FolderPickers::~FolderPickers() = default;

void FolderPickers::open(PickerKind kind)
{
    FolderPicker& shown = ensure(kind);
    if (shown.isVisible())
        return;
    shown.exec();
    // OK and Cancel are the only ways out of the picker, and both end its life.
    m_pickers[slotOf(kind)].reset();
}

void FolderPickers::readAhead(PickerKind kind, const QString& folder)
{
    if (m_pickers[slotOf(kind)])
        return; // only a picker still to be created opens at a given folder
    FolderList::readAhead(m_readsAhead[slotOf(kind)], m_drives, folder);
}

void FolderPickers::prepare(PickerKind kind, const QString& folder)
{
    ensure(kind).folderList().openFolder(folder);
}

FolderPicker* FolderPickers::picker(PickerKind kind) const { return m_pickers[slotOf(kind)].get(); }

DeviceNotReady* FolderPickers::deviceNotReady() const { return m_deviceNotReady.get(); }

FolderPicker& FolderPickers::ensure(PickerKind kind)
{
    std::unique_ptr<FolderPicker>& slot = m_pickers[slotOf(kind)];
    if (!slot) {
        slot = std::make_unique<FolderPicker>(kind, m_drives);
        slot->setOwner(qobject_cast<QWidget*>(parent()));
        slot->folderList().takeReadAhead(std::exchange(m_readsAhead[slotOf(kind)], {}));
        connect(slot.get(), &FolderPicker::chosen, this,
            [this, kind](const QString& folder) { emit folderChosen(kind, folder); });
        connect(slot.get(), &FolderPicker::driveUnreadable, this,
            [this, picker = slot.get()](const QString& drive) { showDeviceNotReady(drive, picker); });
    }
    return *slot;
}

void FolderPickers::showDeviceNotReady(const QString& drive, QWidget* raisedBy)
{
    // Cancel is putting the drive lists back and ends with the dialog destroyed; a
    // remembered drive that cannot be read either leaves its folder list where it was.
    if (m_cancelling)
        return;
    if (!m_deviceNotReady) {
        m_deviceNotReady = std::make_unique<DeviceNotReady>();
        connect(m_deviceNotReady.get(), &DeviceNotReady::retryClicked, this, &FolderPickers::retry);
        connect(m_deviceNotReady.get(), &DeviceNotReady::cancelClicked, this, &FolderPickers::cancel);
    }
    m_deviceNotReady->setDrive(drive);
    // A hidden picker (one the startup prepares) is no window to stay above.
    m_deviceNotReady->setOwner(raisedBy->isVisible() ? raisedBy : qobject_cast<QWidget*>(parent()));
    m_deviceNotReady->show();
    if (m_waiting)
        return;
    // One wait, however often Retry fails: a failed Retry shows the dialog again within
    // this same wait instead of starting another one inside its handler, so no number of
    // presses deepens the call stack.
    QEventLoop loop;
    m_waiting = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_waiting = nullptr;
    m_destroyed.clear();
}

void FolderPickers::retry()
{
    m_deviceNotReady->hide();
    for (PickerKind kind : kPickerOrder) {
        if (!ensure(kind).openListedDrive()) {
            // The drive field keeps the drive that failed first, whichever picker failed now.
            m_deviceNotReady->show();
            return;
        }
    }
    endWaiting();
}

void FolderPickers::cancel()
{
    std::array<QString, kPickerOrder.size()> remembered;
    for (std::size_t i = 0; i < kPickerOrder.size(); ++i)
        remembered[i] = ensure(kPickerOrder[i]).rememberedDrive();
    m_cancelling = true;
    for (std::size_t i = 0; i < kPickerOrder.size(); ++i)
        picker(kPickerOrder[i])->driveList().setDrive(remembered[i]);
    m_cancelling = false;

    std::unique_ptr<DeviceNotReady> dialog = std::move(m_deviceNotReady);
    dialog->hide();
    m_destroyed.push_back(std::move(dialog));
    endWaiting();
}

void FolderPickers::endWaiting()
{
    if (m_waiting)
        m_waiting->quit();
}

} // namespace quarn::ui
