#pragma once

// Folders whose paths are as long as a test needs, and what the system says of a path that
// is too long.

#include <QDir>
#include <QString>

#include <qt_windows.h>

#include <algorithm>

namespace quarn::test {

// A folder inside root whose path, with the system's separators, is length characters long:
// nested folders of 40 characters at most, as a deep game folder is.
inline QString folderOfLength(const QString& root, qsizetype length)
{
    QString folder = QDir::cleanPath(root);
    while (folder.size() + 1 < length) {
        const qsizetype room = length - folder.size() - 1;
        qsizetype name = std::min<qsizetype>(40, room);
        if (room - name == 1) // no folder fits in one character
            --name;
        folder += u'/' + QString(name, u'g');
    }
    return folder;
}

// The system's own message for error, its inserts left as they are.
inline QString systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return message;
}

} // namespace quarn::test
