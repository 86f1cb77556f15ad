#pragma once

#include "platform/drives/drives.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/folder_pickers/owned_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class FolderPicker;
}

namespace quarn::ui {

class DriveList;
class FolderList;

// One folder picker, "Looking for folder...": a prompt, a frame with a folder list over a
// drive list, OK and Cancel. The four pickers differ only in their texts; what OK does with
// the folder is up to whoever listens to chosen. The picker has no owner window (on Windows
// the main window owns it, which keeps it above that window and off the task bar) and keeps
// its state in its controls, the remembered drive in the invisible Label2.
class FolderPicker final : public OwnedDialog {
    Q_OBJECT
public:
    FolderPicker(PickerKind kind, std::shared_ptr<const platform::Drives> drives);
    ~FolderPicker() override;

    PickerKind kind() const { return m_kind; }
    DriveList& driveList() const;
    FolderList& folderList() const;
    // The drive list's drive when the picker was created.
    QString rememberedDrive() const;

    // Moves the folder list to the current folder of the drive list's drive; false, with
    // the folder list left where it was, when that drive cannot be read.
    bool openListedDrive();

signals:
    // OK, with the folder open in the folder list; the picker closes right after.
    void chosen(const QString& folder);
    // The drive list moved to a drive that cannot be read; the drive list shows it while
    // the folder list still shows the folder from before.
    void driveUnreadable(const QString& drive);

protected:
    // The folder list takes the focus on the first showing, not when the picker is made: a
    // hidden picker made while no window is active would take it from the main window.
    void showEvent(QShowEvent* event) override;

private:
    void Drive2_Change();
    void Command1_Click();
    void Command2_Click();

    std::unique_ptr<Ui::FolderPicker> m_ui;
    PickerKind m_kind;
};

} // namespace quarn::ui
