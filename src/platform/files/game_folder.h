#pragma once

#include <QByteArray>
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

// The same for a folder named by the bytes the system handed the program as an argument.
// On Unix these may be no valid text (a folder written by a Latin-1 system on a UTF-8 one),
// and their text form would name another folder or none.
FolderEntry enterFolderNamed(const QByteArray& systemName);

} // namespace quarn::platform
