#pragma once

// Files by folder text ("" is the current folder), for tests that need a file to be there,
// to be missing or to fail. findFile and listFiles see the same files, so a listing and a
// presence test never disagree. Folder texts are compared exactly as written. The window
// asks from threads of its own, several at once, so every member is behind one lock.

#include "platform/files/files.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace quarn::test {

class FakeFiles final : public platform::Files {
public:
    struct FindCall {
        QString folder;
        QString name;
    };

    void addFile(const QString& folder, const QString& name);
    void removeFile(const QString& folder, const QString& name);
    void setFiles(const QString& folder, const QStringList& names);
    // Every call fails, as for an unreadable drive.
    void setFailing(bool failing);
    // Calls about this folder fail.
    void setFolderFailing(const QString& folder, bool failing = true);
    void setCurrentFolder(const QString& folder);

    std::vector<FindCall> findCalls() const;
    QStringList listedFolders() const;

    // Matches like a file system that tells case apart: exact name first, else any case.
    std::optional<QString> findFile(const QString& folder, const QString& name) const override;
    // The folder's files matching pattern (regardless of case), sorted regardless of case.
    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override;
    QString currentFolder() const override;
    // Long by default: a fake folder answers at once, but a crowded machine or Wine may
    // hold a read's thread back. A test of what the bound does sets a short one.
    void setReadBound(std::chrono::milliseconds bound) { m_readBound = bound; }
    std::chrono::milliseconds readBound() const override { return m_readBound; }

private:
    bool fails(const QString& folder) const;

    mutable std::mutex m_mutex;
    QMap<QString, QStringList> m_files;
    QSet<QString> m_failingFolders;
    bool m_failing = false;
    QString m_currentFolder = QStringLiteral("/games/quarn");
    mutable std::vector<FindCall> m_findCalls;
    mutable QStringList m_listedFolders;
    std::atomic<std::chrono::milliseconds> m_readBound { std::chrono::minutes(2) };
};

} // namespace quarn::test
