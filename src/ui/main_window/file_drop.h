#pragma once

// A file dropped onto the main window: a PWAD, a patch or a demo goes to its file list, as
// if its folder had been chosen and the file clicked. Anything else is refused.

#include <QString>

#include <cstddef>
#include <optional>

class QMimeData;

namespace quarn::ui {

struct DroppedFile {
    std::size_t list; // the index in kFileLists
    QString folder;   // as the folder pickers give it, in the system's separators
    QString name;
};

// The one local file of the drop whose name the pattern of a file list matches, regardless
// of letter case; nullopt for anything else (no file, several, a folder, another kind).
std::optional<DroppedFile> droppedFileOf(const QMimeData& data);

} // namespace quarn::ui
