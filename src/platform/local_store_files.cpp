#include "platform/local_store_files.h"

#include <QTemporaryFile>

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
