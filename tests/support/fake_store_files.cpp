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

} // namespace quarn::test
