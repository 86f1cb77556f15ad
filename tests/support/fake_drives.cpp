/*
 * Answers questions about drives and folders from lists and maps that a test fills in, and records
 * what was asked. The setters and direct answers share m_mutex, while the questions handed out by
 * drives() use only the mutex in Asking, so they can run or wait without the object. Whether a
 * folder fails depends on its own entry and on the drive that driveOfLocked finds for it.
 */
#include "support/fake_drives.h"

#include <utility>

namespace quarn::test {

// Wakes the silent questions that are waiting, and lets later ones through at once because
// released stays true. It is set under the mutex, or a question that had just tested it and was
// about to sleep could miss the notification.
FakeDrives::~FakeDrives()
{
    const std::lock_guard lock(m_asking->mutex);
    m_asking->released = true;
    m_asking->answer.notify_all();
}

void FakeDrives::setDrives(const QStringList& drives)
{
    const std::lock_guard lock(m_mutex);
    m_drives = drives;
}

void FakeDrives::setCurrentDrive(const QString& drive)
{
    const std::lock_guard lock(m_mutex);
    m_currentDrive = drive;
}

void FakeDrives::setCurrentFolder(const QString& drive, const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    m_currentFolders[drive] = folder;
}

void FakeDrives::setSubfolders(const QString& folder, const QStringList& names)
{
    const std::lock_guard lock(m_mutex);
    m_subfolders[folder] = names;
}

void FakeDrives::setDriveFailing(const QString& drive, bool failing)
{
    // No lock here: toggle takes m_mutex itself, and a std::mutex must not be locked twice by one
    // thread.
    toggle(m_failingDrives, drive, failing);
}

void FakeDrives::setFolderFailing(const QString& folder, bool failing)
{
    toggle(m_failingFolders, folder, failing);
}

void FakeDrives::setDriveText(const QString& drive, std::optional<QString> text)
{
    const std::lock_guard lock(m_mutex);
    m_texts[drive] = std::move(text);
}

void FakeDrives::setDriveSilent(const QString& drive, bool silent) { toggle(m_silentDrives, drive, silent); }

QStringList FakeDrives::currentFolderCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_currentFolderCalls;
}

QStringList FakeDrives::subfolderCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_subfolderCalls;
}

QStringList FakeDrives::canListCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_canListCalls;
}

QStringList FakeDrives::askedDrives() const
{
    const std::lock_guard lock(m_asking->mutex);
    return m_asking->asked;
}

std::vector<platform::Drive> FakeDrives::drives() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<platform::Drive> result;
    for (const QString& name : m_drives) {
        // A drive without an entry answers with its own name, but a stored nullopt counts as an
        // entry and is passed on.
        const std::optional<QString> text = m_texts.value(name, name);
        const bool silent = m_silentDrives.contains(name);
        // The question copies its text and silence now, so later setter calls affect only lists
        // fetched after them. It captures m_asking and not this, which may be gone when it runs.
        result.push_back({ name, [asking = m_asking, name, text, silent] {
                              std::unique_lock lock(asking->mutex);
                              // Recorded before the wait, so askedDrives() shows a silent drive's
                              // question while it is still pending.
                              asking->asked << name;
                              if (silent)
                                  asking->answer.wait(lock, [&] { return asking->released; });
                              return text;
                          } });
    }
    return result;
}

QString FakeDrives::currentDrive() const
{
    const std::lock_guard lock(m_mutex);
    return m_currentDrive;
}

std::optional<QString> FakeDrives::currentFolderOf(const QString& drive) const
{
    const std::lock_guard lock(m_mutex);
    // Recorded before the failure check, so that failed tries are counted too.
    m_currentFolderCalls << drive;
    if (m_failingDrives.contains(drive))
        return std::nullopt;
    return m_currentFolders.value(drive, drive);
}

std::optional<QStringList> FakeDrives::subfolders(const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    m_subfolderCalls << folder;
    if (m_failingFolders.contains(folder) || m_failingDrives.contains(driveOfLocked(folder)))
        return std::nullopt;
    return m_subfolders.value(folder);
}

bool FakeDrives::canList(const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    m_canListCalls << folder;
    return !m_failingFolders.contains(folder) && !m_failingDrives.contains(driveOfLocked(folder));
}

QString FakeDrives::driveOf(const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    return driveOfLocked(folder);
}

// The caller must hold m_mutex; driveOf is the variant that takes it.
QString FakeDrives::driveOfLocked(const QString& folder) const
{
    QString best;
    for (const QString& drive : m_drives) {
        // The drive text must end at a separator: "/mnt" holds "/mnt/a" but not "/mntx". The index
        // is in range, since a folder that starts with the drive text and differs from it is
        // longer.
        const bool holds = folder == drive
            || (folder.startsWith(drive)
                && (drive.endsWith(u'/') || drive.endsWith(u'\\') || folder[drive.size()] == u'/'
                    || folder[drive.size()] == u'\\'));
        // With "/" and "/mnt" both holding "/mnt/a", the longer one wins in whatever order they
        // are listed.
        if (holds && drive.size() > best.size())
            best = drive;
    }
    return best;
}

void FakeDrives::toggle(QSet<QString>& set, const QString& item, bool on)
{
    const std::lock_guard lock(m_mutex);
    if (on)
        set.insert(item);
    else
        set.remove(item);
}

} // namespace quarn::test
