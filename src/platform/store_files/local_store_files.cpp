#include "platform/store_files/local_store_files.h"

#include <QTemporaryFile>

#include <algorithm>

namespace quarn::platform {

QString LocalStoreFilesBase::newFileBeside(const QString& base, const QString& stem) const
{
    QTemporaryFile file(base + stem + QStringLiteral("XXXXXX"));
    file.setAutoRemove(false);
    // On Linux Qt may open an unnamed file and name it only when asked: a name that cannot
    // be given (too long, say) shows as an empty fileName().
    if (!file.open() || file.fileName().isEmpty())
        return {};
    return file.fileName();
}

QString LocalStoreFilesBase::writeRefusal(const QString& base, qint64 size) const
{
    QTemporaryFile file(base + QStringLiteral(".room-XXXXXX"));
    if (!file.open())
        return file.errorString();
    const QByteArray block(qsizetype(std::min<qint64>(size, qint64(64) * 1024)), '\0');
    for (qint64 left = size; left > 0; left -= block.size())
        if (file.write(block.constData(), std::min<qint64>(left, block.size())) < 0)
            return file.errorString();
    if (!file.flush())
        return file.errorString();
    return {};
}

std::optional<FileContents> LocalStoreFilesBase::refusalOf(const std::optional<LinkEnd>& end)
{
    using Status = FileContents::Status;
    if (!end)
        return FileContents { Status::Unreadable, {} };
    if (end->kind != FileKind::Regular)
        return FileContents { end->kind == FileKind::Absent ? Status::Absent : Status::NotAFile, {} };
    return std::nullopt;
}

} // namespace quarn::platform
