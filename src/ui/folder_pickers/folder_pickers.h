#pragma once

#include "platform/drives/drives.h"
#include "ui/folder_pickers/folder_list.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QEventLoop;
class QWidget;

namespace quarn::ui {

class DeviceNotReady;
class FolderPicker;

// The four folder pickers (Form2, Form3, Form5, Form6) and the Device Not Ready dialog
// they share. Each picker exists at most once: created hidden when first needed,
// destroyed by its OK or Cancel.
enum class PickerKind { Pwad, Patch, Savegame, Demo };

class FolderPickers final : public QObject {
    Q_OBJECT
public:
    // A parent that is a window (the main window) owns the pickers on Windows.
    explicit FolderPickers(std::shared_ptr<const platform::Drives> drives, QObject* parent = nullptr);
    ~FolderPickers() override;

    // Creates the picker when it does not exist and shows it modally; returns when it has
    // been closed.
    void open(PickerKind kind);
    // Starts reading folder for the picker's folder list before the picker exists, so that
    // the prepare() of that folder only waits for what is left of the read.
    void readAhead(PickerKind kind, const QString& folder);
    // Creates the picker hidden when it does not exist and sets its folder list to folder
    // (the startup does this for the savegame picker).
    void prepare(PickerKind kind, const QString& folder);

    // The picker when it exists, else nullptr.
    FolderPicker* picker(PickerKind kind) const;
    // The Device Not Ready dialog when it exists, else nullptr.
    DeviceNotReady* deviceNotReady() const;

signals:
    // OK in a picker: the folder open in its folder list.
    void folderChosen(quarn::ui::PickerKind kind, const QString& folder);

private:
    FolderPicker& ensure(PickerKind kind);
    // raisedBy: the picker whose drive list moved to drive.
    void showDeviceNotReady(const QString& drive, QWidget* raisedBy);
    void retry();
    void cancel();
    void endWaiting();

    std::shared_ptr<const platform::Drives> m_drives;
    std::array<std::unique_ptr<FolderPicker>, 4> m_pickers;
    // Reads started for pickers that did not exist yet, handed to each at its creation.
    std::array<FolderList::FolderCheck, 4> m_readsAhead;
    std::unique_ptr<DeviceNotReady> m_deviceNotReady;
    // A destroyed dialog waits here until its showing has returned: the Cancel button
    // that destroyed it is still on the call stack until then.
    std::vector<std::unique_ptr<DeviceNotReady>> m_destroyed;
    // The event loop of the showing that waits for Retry or Cancel, while there is one.
    QEventLoop* m_waiting = nullptr;
    bool m_cancelling = false;
};

} // namespace quarn::ui
