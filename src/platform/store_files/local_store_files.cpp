/*
 * Removes store files, tests for room by really writing a temporary file, and turns the end of a
 * followed link into a refusal or leave to open it.
 */
#include "platform/store_files/local_store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace quarn::platform {

void LocalStoreFilesBase::removeFile(const QString& path) const { QFile::remove(path); }

void LocalStoreFilesBase::removeFilesBeside(const QString& base, const QString& stem) const
{
    const QFileInfo info(base);
    QDir folder(info.absolutePath());
    for (const QString& name :
        folder.entryList({ info.fileName() + stem + u'*' }, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

QString LocalStoreFilesBase::writeRefusal(const QString& base, qint64 size) const
{
    // The file is removed when this object goes, on each return below.
    QTemporaryFile file(base + QStringLiteral(".room-XXXXXX"));
    if (!file.open())
        return file.errorString();
    // A size of 150000 is written as 65536, 65536 and 18928 bytes; a size of 0 writes nothing.
    const QByteArray block(qsizetype(std::min<qint64>(size, qint64(64) * 1024)), '\0');
    for (qint64 left = size; left > 0; left -= block.size())
        if (file.write(block.constData(), std::min<qint64>(left, block.size())) < 0)
            return file.errorString();
    // Written bytes may still sit in Qt's buffer, so a full disk may show only here.
    if (!file.flush())
        return file.errorString();
    return {};
}

std::optional<FileContents> LocalStoreFilesBase::refusalOf(const std::optional<LinkEnd>& end)
{
    using Status = FileContents::Status;
    // Tested before the kind, so that a planted regular file is refused too.
    if (!end || !end->planted.isEmpty())
        return FileContents { Status::Unreadable, {} };
    if (end->kind != FileKind::Regular)
        return FileContents { end->kind == FileKind::Absent ? Status::Absent : Status::NotAFile, {} };
    return std::nullopt;
}

} // namespace quarn::platform
