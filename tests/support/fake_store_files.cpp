/*
 * Passes the store's file calls to the real local files, with two switches that put failures in
 * front of them: one makes reads report Unreadable, the other makes syncs fail and supplies the
 * refusal text.
 */
#include "support/fake_store_files.h"

namespace quarn::test {

std::optional<platform::LinkEnd> FakeStoreFiles::followLinks(const QString& path) const
{
    return platform::localStoreFiles().followLinks(path);
}

platform::FileContents FakeStoreFiles::readFile(const QString& path, qint64 limit) const
{
    if (m_unreadable)
        return { platform::FileContents::Status::Unreadable, {} };
    return platform::localStoreFiles().readFile(path, limit);
}

QString FakeStoreFiles::newFileBeside(const QString& base, const QString& stem) const
{
    return platform::localStoreFiles().newFileBeside(base, stem);
}

bool FakeStoreFiles::syncToDisk(QFile& file) const
{
    // With a refusal set, the short circuit fails the sync before the real one is tried;
    // replaceFile still goes through.
    return m_writeRefusal.isEmpty() && platform::localStoreFiles().syncToDisk(file);
}

bool FakeStoreFiles::replaceFile(const QString& from, const QString& to) const
{
    return platform::localStoreFiles().replaceFile(from, to);
}

QString FakeStoreFiles::writeRefusal(const QString& base, qint64 size) const
{
    if (!m_writeRefusal.isEmpty())
        return m_writeRefusal;
    return platform::localStoreFiles().writeRefusal(base, size);
}

} // namespace quarn::test
