#pragma once

#include "platform/drives.h"

#include <QObject>
#include <QString>

namespace quarn::ui {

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
    // Creates the picker hidden when it does not exist and sets its folder list to folder
    // (the startup does this for the savegame picker).
    void prepare(PickerKind kind, const QString& folder);

signals:
    // OK in a picker: the folder open in its folder list.
    void folderChosen(quarn::ui::PickerKind kind, const QString& folder);

private:
    platform::Drives& m_drives;
};

} // namespace quarn::ui
