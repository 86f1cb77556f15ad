#pragma once

// The store's files on the real disk, except that reading fails while set to, as for a
// file that is there but cannot be read at this moment (an I/O error, say).

#include "platform/store_files/store_files.h"

namespace quarn::test {

class FakeStoreFiles final : public platform::StoreFiles {
public:
    void setUnreadable(bool unreadable) { m_unreadable = unreadable; }
    // Every file put on the disk is refused, and the system gives reason for it.
    void refuseWritesWith(const QString& reason) { m_writeRefusal = reason; }

    std::optional<platform::LinkEnd> followLinks(const QString& path) const override;
    platform::FileContents readFile(const QString& path, qint64 limit) const override;
    QString makeFolder(const QString& folder) const override;
    platform::WrittenFile writeFileBeside(const QString& base, const QString& stem, const QByteArray& bytes,
        const QString& modeOf) const override;
    void removeFile(const QString& path) const override;
    void removeFilesBeside(const QString& base, const QString& stem) const override;
    bool replaceFile(const QString& from, const QString& to, QString& reason) const override;
    platform::Kept renameWithoutReplacing(
        const QString& from, const QString& to, QString& reason) const override;
    QString writeRefusal(const QString& base, qint64 size) const override;

private:
    bool m_unreadable = false;
    QString m_writeRefusal;
};

} // namespace quarn::test
