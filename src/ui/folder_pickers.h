#pragma once

#include "platform/drives.h"
#include "ui/folder_list.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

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
    explicit FolderPickers(platform::Drives& drives, QObject* parent = nullptr);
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
    void showDeviceNotReady(const QString& drive);
    void showDeviceNotReadyAgain();
    void retry();
    void cancel();

    platform::Drives& m_drives;
    std::array<std::unique_ptr<FolderPicker>, 4> m_pickers;
    // Reads started for pickers that did not exist yet, handed to each at its creation.
    std::array<FolderList::SubfolderRead, 4> m_readsAhead;
    std::unique_ptr<DeviceNotReady> m_deviceNotReady;
    // Destroyed dialogs wait here until the outermost showing has returned: the buttons
    // of the earlier showings are still on the call stack until then.
    std::vector<std::unique_ptr<DeviceNotReady>> m_destroyed;
    int m_showings = 0;
    bool m_cancelling = false;
};

} // namespace quarn::ui
