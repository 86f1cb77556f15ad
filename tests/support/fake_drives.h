#pragma once

// Drives with their current folders and a tree of subfolders. A drive's current folder is
// the drive text itself until set. A folder belongs to the longest drive text it starts
// with; every call about a failing drive or its folders fails, and so does one about a
// failing folder. A folder never given subfolders has none. Folder texts are compared
// exactly as written. Folder lists read from threads of their own, so every member is
// behind one lock.

#include "platform/drives.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace quarn::test {

class FakeDrives final : public platform::Drives {
public:
    void setDrives(const QStringList& drives);
    void setCurrentDrive(const QString& drive);
    void setCurrentFolder(const QString& drive, const QString& folder);
    void setSubfolders(const QString& folder, const QStringList& names);
    void setDriveFailing(const QString& drive, bool failing = true);
    void setFolderFailing(const QString& folder, bool failing = true);

    // What was asked, in order, to count retries.
    QStringList currentFolderCalls() const;
    QStringList subfolderCalls() const;
    QStringList canListCalls() const;

    QStringList drives() const override;
    QString currentDrive() const override;
    std::optional<QString> currentFolderOf(const QString& drive) const override;
    // Returned in the order given.
    std::optional<QStringList> subfolders(const QString& folder) const override;
    bool canList(const QString& folder) const override;

    // The drive that holds folder, or "" when none does.
    QString driveOf(const QString& folder) const;

private:
    QString driveOfLocked(const QString& folder) const;
    void toggle(QSet<QString>& set, const QString& item, bool on);

    mutable std::mutex m_mutex;
    QStringList m_drives;
    QString m_currentDrive;
    QMap<QString, QString> m_currentFolders;
    QMap<QString, QStringList> m_subfolders;
    QSet<QString> m_failingDrives;
    QSet<QString> m_failingFolders;
    mutable QStringList m_currentFolderCalls;
    mutable QStringList m_subfolderCalls;
    mutable QStringList m_canListCalls;
};

} // namespace quarn::test
