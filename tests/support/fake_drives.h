#pragma once

// Drives with their current folders and a tree of subfolders. A drive's current folder is
// the drive text itself until set, and so is what the drive list shows for it. A folder
// belongs to the longest drive text it starts with; every call about a failing drive or its
// folders fails, and so does one about a failing folder. A folder never given subfolders
// has none. Folder texts are compared exactly as written. Folder lists read from threads of
// their own, so every member is behind one lock. A silent drive never answers what the
// drive list asks of it: the question waits until the fake is gone, holding only the state
// it shares with the fake.

#include "platform/drives/drives.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quarn::test {

class FakeDrives final : public platform::Drives {
public:
    ~FakeDrives() override;

    void setDrives(const QStringList& drives);
    void setCurrentDrive(const QString& drive);
    void setCurrentFolder(const QString& drive, const QString& folder);
    void setSubfolders(const QString& folder, const QStringList& names);
    void setDriveFailing(const QString& drive, bool failing = true);
    void setFolderFailing(const QString& folder, bool failing = true);
    // What the drive answers when asked for its text; nullopt: it is not one to offer.
    void setDriveText(const QString& drive, std::optional<QString> text);
    void setDriveSilent(const QString& drive, bool silent = true);

    // What was asked, in order, to count retries.
    QStringList currentFolderCalls() const;
    QStringList subfolderCalls() const;
    QStringList canListCalls() const;
    // The drives asked for their texts, in the order the questions began.
    QStringList askedDrives() const;

    std::vector<platform::Drive> drives() const override;
    QString currentDrive() const override;
    std::optional<QString> currentFolderOf(const QString& drive) const override;
    // Returned in the order given.
    std::optional<QStringList> subfolders(const QString& folder) const override;
    bool canList(const QString& folder) const override;
    // Long by default: a fake folder answers at once, but a crowded machine or Wine may
    // hold a read's thread back. A test of what the bound does sets a short one.
    void setReadBound(std::chrono::milliseconds bound) { m_readBound = bound; }
    std::chrono::milliseconds readBound() const override { return m_readBound; }

    // The drive that holds folder, or "" when none does.
    QString driveOf(const QString& folder) const;

private:
    // Shared with every question handed out, which may outlive the fake.
    struct Asking {
        std::mutex mutex;
        std::condition_variable answer;
        bool released = false;
        QStringList asked;
    };

    QString driveOfLocked(const QString& folder) const;
    void toggle(QSet<QString>& set, const QString& item, bool on);

    mutable std::mutex m_mutex;
    QStringList m_drives;
    QString m_currentDrive;
    QMap<QString, QString> m_currentFolders;
    QMap<QString, QStringList> m_subfolders;
    QMap<QString, std::optional<QString>> m_texts;
    QSet<QString> m_failingDrives;
    QSet<QString> m_failingFolders;
    QSet<QString> m_silentDrives;
    mutable QStringList m_currentFolderCalls;
    mutable QStringList m_subfolderCalls;
    std::atomic<std::chrono::milliseconds> m_readBound { std::chrono::minutes(2) };
    mutable QStringList m_canListCalls;
    std::shared_ptr<Asking> m_asking = std::make_shared<Asking>();
};

} // namespace quarn::test
