#include "ui/folder_pickers.h"

namespace quarn::ui {

// Placeholder until the picker dialogs land; the window already talks to this class.
FolderPickers::FolderPickers(platform::Drives& drives, QObject* parent)
    : QObject(parent)
    , m_drives(drives)
{
}

FolderPickers::~FolderPickers() = default;

void FolderPickers::open(PickerKind) { }

void FolderPickers::prepare(PickerKind, const QString&) { }

} // namespace quarn::ui
