/*
 * Passes the store's file operations on to platform::localStoreFiles(), so tests work on the real
 * disk, and lets two settings force failures. m_unreadable stops readFile, while a non-empty
 * m_writeRefusal stops writeFileBeside and becomes the answer of writeRefusal. Following links,
 * making folders, removing, replacing and renaming ignore both settings.
 */
#include "support/fake_store_files.h"

namespace quarn::test {

std::optional<platform::LinkEnd> FakeStoreFiles::followLinks(const QString& path) const
{
    return platform::localStoreFiles().followLinks(path);
}

platform::FileContents FakeStoreFiles::readFile(const QString& path, qint64 limit) const
{
    // Decided before the disk is touched, so even a missing file reports Unreadable while this is
    // set.
    if (m_unreadable)
        return { platform::FileContents::Status::Unreadable, {} };
    return platform::localStoreFiles().readFile(path, limit);
}

QString FakeStoreFiles::makeFolder(const QString& folder) const
{
    return platform::localStoreFiles().makeFolder(folder);
}

platform::WrittenFile FakeStoreFiles::writeFileBeside(
    const QString& base, const QString& stem, const QByteArray& bytes, const QString& modeOf) const
{
    // The reason of a refused write does not come through, as from a writer that reports none.
    if (!m_writeRefusal.isEmpty())
        return {};
    return platform::localStoreFiles().writeFileBeside(base, stem, bytes, modeOf);
}

void FakeStoreFiles::removeFile(const QString& path) const { platform::localStoreFiles().removeFile(path); }

void FakeStoreFiles::removeFilesBeside(const QString& base, const QString& stem) const
{
    platform::localStoreFiles().removeFilesBeside(base, stem);
}

bool FakeStoreFiles::replaceFile(const QString& from, const QString& to, QString& reason) const
{
    return platform::localStoreFiles().replaceFile(from, to, reason);
}

platform::Kept FakeStoreFiles::renameWithoutReplacing(
    const QString& from, const QString& to, QString& reason) const
{
    return platform::localStoreFiles().renameWithoutReplacing(from, to, reason);
}

QString FakeStoreFiles::writeRefusal(const QString& base, qint64 size) const
{
    // The set reason is returned whatever the base and size, so a caller can learn here what the
    // empty result of writeFileBeside leaves out.
    if (!m_writeRefusal.isEmpty())
        return m_writeRefusal;
    return platform::localStoreFiles().writeRefusal(base, size);
}

} // namespace quarn::test
