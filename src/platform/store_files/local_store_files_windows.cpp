/*
 * Carries out the INI store's file operations on Windows through Qt, and the two renames through
 * MoveFileExW. A read follows links to their end, lets refusalOf turn away what must not be
 * opened, and then opens that end. A save takes two calls: writeFileBeside forces the bytes to
 * disk under a name of their own, then replaceFile or renameWithoutReplacing moves that file to
 * its final name. In that order the final name never stands for bytes still on their way to the
 * disk.
 */
#include "platform/store_files/local_store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <io.h>
#include <qt_windows.h>

namespace quarn::platform {

namespace {

using Status = FileContents::Status;

// Windows keeps the user's store in the registry; the INI store serves tests there, and
// Qt's own view of links and files is enough for them.
class LocalStoreFiles final : public LocalStoreFilesBase {
public:
    std::optional<LinkEnd> followLinks(const QString& path) const override
    {
        QFileInfo info(path);
        // The name reached after hops links is checked here, so a chain of 40 links still
        // resolves, while one of 41, or a loop, ends in nullopt.
        for (int hops = 0; hops <= 40; ++hops) {
            if (!info.isSymLink()) {
                if (!info.exists())
                    return LinkEnd { info.absoluteFilePath(), FileKind::Absent, {} };
                return LinkEnd { info.absoluteFilePath(), info.isFile() ? FileKind::Regular : FileKind::Other,
                    {} };
            }
            info = QFileInfo(info.symLinkTarget());
        }
        return std::nullopt;
    }

    FileContents readFile(const QString& path, qint64 limit) const override
    {
        const std::optional<LinkEnd> end = followLinks(path);
        // The code below dereferences end, so it relies on refusalOf giving a refusal when end is
        // nullopt.
        if (std::optional<FileContents> refused = refusalOf(end))
            return *refused;
        QFile file(end->path);
        if (!file.open(QIODevice::ReadOnly))
            return { Status::Unreadable, {} };
        if (file.size() > limit)
            return { Status::TooLarge, {} };
        // The file may grow after the size check. With a limit of 100 and a file now 150 long,
        // this reads 101 bytes, and the check below reports TooLarge instead of passing off a cut
        // file as whole.
        QByteArray bytes = file.read(limit + 1);
        if (file.error() != QFileDevice::NoError)
            return { Status::Unreadable, {} };
        if (bytes.size() > limit)
            return { Status::TooLarge, {} };
        return { Status::Read, bytes };
    }

    QString makeFolder(const QString& folder) const override
    {
        // A new folder under the user's profile takes the profile's own access rights.
        if (QDir().mkpath(folder))
            return {};
        return QFileInfo(folder).exists() ? QStringLiteral("Not a folder") : QString();
    }

    WrittenFile writeFileBeside(const QString& base, const QString& stem, const QByteArray& bytes,
        const QString& modeOf) const override
    {
        QTemporaryFile file(base + stem + QStringLiteral("XXXXXX"));
        if (!file.open())
            return { {}, file.errorString() };
        // flush only hands Qt's buffer to Windows; _commit then makes Windows write its own
        // buffers to the disk.
        if (file.write(bytes) != bytes.size() || !file.flush() || ::_commit(file.handle()) != 0)
            return { {}, file.errorString() };
        if (!modeOf.isEmpty() && !file.setPermissions(QFileInfo(modeOf).permissions()))
            return { {}, file.errorString() };
        // Until here each early return deletes the file through QTemporaryFile's destructor; from
        // here on the caller has to move or remove it.
        file.setAutoRemove(false);
        return { file.fileName(), {} };
    }

    bool replaceFile(const QString& from, const QString& to, QString& reason) const override
    {
        // Without MOVEFILE_COPY_ALLOWED a move to another volume fails rather than turning into a
        // copy that readers could see half done.
        if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        reason = QStringLiteral("Windows error %1").arg(GetLastError());
        return false;
    }

    Kept renameWithoutReplacing(const QString& from, const QString& to, QString& reason) const override
    {
        // Leaving out MOVEFILE_REPLACE_EXISTING lets the system itself refuse a taken name, with
        // no gap between a check and the rename.
        if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
            return Kept::Done;
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return Kept::Taken;
        reason = QStringLiteral("Windows error %1").arg(error);
        return Kept::Failed;
    }
};

} // namespace

StoreFiles& localStoreFiles()
{
    static LocalStoreFiles files;
    return files;
}

} // namespace quarn::platform
