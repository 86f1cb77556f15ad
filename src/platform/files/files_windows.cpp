#include "platform/files/current_folder.h"
#include "platform/files/file_paths.h"
#include "platform/files/files.h"
#include "platform/folder_read_bound.h"
#include "util/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <qt_windows.h>

namespace quarn::platform {

namespace {

bool isOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isHidden())
        return false;
    const DWORD attributes
        = GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

class LocalFiles final : public Files {
public:
    // The file system does not tell letter case apart, so the given name is the name found.
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        const QString path = pathIn(folder, name);
        if (isHiddenName(name) || !isOrdinaryFile(path))
            return std::nullopt;
        return path;
    }

    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        if (!dir.exists())
            return std::nullopt;
        const NamePattern match(pattern);
        QStringList names;
        for (const QString& name : dir.entryList(QDir::Files, QDir::NoSort))
            if (!isHiddenName(name) && match.matches(name) && isOrdinaryFile(pathIn(folder, name)))
                names << name;
        sortFileNames(names);
        return names;
    }

    QString currentFolder() const override { return currentFolderPath(); }
    std::chrono::milliseconds readBound() const override { return kFolderReadBound; }
};

} // namespace

Files& localFiles()
{
    static LocalFiles files;
    return files;
}

} // namespace quarn::platform
