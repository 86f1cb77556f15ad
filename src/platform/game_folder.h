#pragma once

#include <QString>

namespace quarn::platform {

enum class FolderEntry {
    Entered,
    Missing,    // nothing of that name
    NotAFolder, // a file, or a link to one
    Refused,    // a folder the process may not enter
};

// Makes folder the process's current folder, where every presence test and listing of the
// launcher looks for its bare names. A relative folder is taken from the current one.
FolderEntry enterFolder(const QString& folder);

} // namespace quarn::platform
