#pragma once

// Stand-ins for the platform layer, for tests that need a file, a drive or a process start
// to be there, to be missing or to fail. Each keeps plain data that the test sets and
// records what was asked of it. Folder and drive texts are compared exactly as written.

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/store_files.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace quarn::test {

// Files by folder text ("" is the current folder). findFile and listFiles see the same
// files, so a listing and a presence test never disagree. The window asks from threads of
// its own, several at once, so every member is behind one lock.
class FakeFiles final : public platform::Files {
public:
    struct FindCall {
        QString folder;
        QString name;
    };

    void addFile(const QString& folder, const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        m_files[folder] << name;
    }
    void removeFile(const QString& folder, const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        m_files[folder].removeAll(name);
    }
    void setFiles(const QString& folder, const QStringList& names)
    {
        const std::lock_guard lock(m_mutex);
        m_files[folder] = names;
    }
    // Every call fails, as for an unreadable drive.
    void setFailing(bool failing)
    {
        const std::lock_guard lock(m_mutex);
        m_failing = failing;
    }
    // Calls about this folder fail.
    void setFolderFailing(const QString& folder, bool failing = true)
    {
        const std::lock_guard lock(m_mutex);
        if (failing)
            m_failingFolders.insert(folder);
        else
            m_failingFolders.remove(folder);
    }
    void setCurrentFolder(const QString& folder)
    {
        const std::lock_guard lock(m_mutex);
        m_currentFolder = folder;
    }

    std::vector<FindCall> findCalls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_findCalls;
    }
    QStringList listedFolders() const
    {
        const std::lock_guard lock(m_mutex);
        return m_listedFolders;
    }

    // Matches like a file system that tells case apart: exact name first, else any case.
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        const std::lock_guard lock(m_mutex);
        m_findCalls.push_back({ folder, name });
        if (fails(folder))
            return std::nullopt;
        const QStringList names = m_files.value(folder);
        auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end())
            found = std::find_if(names.begin(), names.end(),
                [&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == names.end())
            return std::nullopt;
        if (folder.isEmpty())
            return *found;
        if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
            return QString(folder + *found);
        return QString(folder + u'/' + *found);
    }

    // The folder's files matching pattern (regardless of case), sorted regardless of case.
    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        const std::lock_guard lock(m_mutex);
        m_listedFolders << folder;
        if (fails(folder))
            return std::nullopt;
        QStringList names;
        for (const QString& name : m_files.value(folder))
            if (matchesWildcards(pattern, name))
                names << name;
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        return names;
    }

    QString currentFolder() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_currentFolder;
    }

private:
    bool fails(const QString& folder) const { return m_failing || m_failingFolders.contains(folder); }

    // Whether name matches pattern, in which "*" stands for any run of characters and "?"
    // for one, regardless of case. The calls come from the window's reading threads, which
    // must keep clear of QRegularExpression: a match there leaves a thread_local behind
    // whose destructor, in a MinGW build, reads storage already freed when the thread ends.
    static bool matchesWildcards(QStringView pattern, QStringView name)
    {
        qsizetype p = 0, n = 0, starAt = -1, resumeAt = 0;
        while (n < name.size()) {
            if (p < pattern.size() && pattern[p] == u'*') {
                starAt = p++;
                resumeAt = n;
            } else if (p < pattern.size()
                && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
                ++p;
                ++n;
            } else if (starAt >= 0) {
                p = starAt + 1;
                n = ++resumeAt;
            } else {
                return false;
            }
        }
        while (p < pattern.size() && pattern[p] == u'*')
            ++p;
        return p == pattern.size();
    }

    mutable std::mutex m_mutex;
    QMap<QString, QStringList> m_files;
    QSet<QString> m_failingFolders;
    bool m_failing = false;
    QString m_currentFolder = QStringLiteral("/games/quarn");
    mutable std::vector<FindCall> m_findCalls;
    mutable QStringList m_listedFolders;
};

// Records every start; starts succeed unless a failure is set.
class FakeProcesses final : public platform::Processes {
public:
    using Start = platform::ProgramStart;

    // Later starts fail with this error text; std::nullopt makes them succeed again.
    void setFailure(std::optional<QString> error) { m_failure = std::move(error); }

    const std::vector<Start>& starts() const { return m_starts; }

    platform::StartResult startDetached(const platform::ProgramStart& start) override
    {
        m_starts.push_back(start);
        if (m_failure)
            return { false, *m_failure };
        return { true, {} };
    }

private:
    std::optional<QString> m_failure;
    std::vector<Start> m_starts;
};

// Drives with their current folders and a tree of subfolders. A drive's current folder is
// the drive text itself until set, and so is what the drive list shows for it. A folder
// belongs to the longest drive text it starts with; every call about a failing drive or its
// folders fails, and so does one about a failing folder. A folder never given subfolders
// has none. Folder lists read from threads of their own, so every member is behind one
// lock. A silent drive never answers what the drive list asks of it: the question waits
// until the fake is gone, holding only the state it shares with the fake.
class FakeDrives final : public platform::Drives {
public:
    ~FakeDrives() override
    {
        const std::lock_guard lock(m_asking->mutex);
        m_asking->released = true;
        m_asking->answer.notify_all();
    }

    void setDrives(const QStringList& drives)
    {
        const std::lock_guard lock(m_mutex);
        m_drives = drives;
    }
    void setCurrentDrive(const QString& drive)
    {
        const std::lock_guard lock(m_mutex);
        m_currentDrive = drive;
    }
    void setCurrentFolder(const QString& drive, const QString& folder)
    {
        const std::lock_guard lock(m_mutex);
        m_currentFolders[drive] = folder;
    }
    void setSubfolders(const QString& folder, const QStringList& names)
    {
        const std::lock_guard lock(m_mutex);
        m_subfolders[folder] = names;
    }
    void setDriveFailing(const QString& drive, bool failing = true)
    {
        toggle(m_failingDrives, drive, failing);
    }
    void setFolderFailing(const QString& folder, bool failing = true)
    {
        toggle(m_failingFolders, folder, failing);
    }
    // What the drive answers when asked for its text; nullopt: it is not one to offer.
    void setDriveText(const QString& drive, std::optional<QString> text)
    {
        const std::lock_guard lock(m_mutex);
        m_texts[drive] = std::move(text);
    }
    void setDriveSilent(const QString& drive, bool silent = true) { toggle(m_silentDrives, drive, silent); }

    // What was asked, in order, to count retries.
    QStringList currentFolderCalls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_currentFolderCalls;
    }
    QStringList subfolderCalls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_subfolderCalls;
    }
    QStringList canListCalls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_canListCalls;
    }
    // The drives asked for their texts, in the order the questions began.
    QStringList askedDrives() const
    {
        const std::lock_guard lock(m_asking->mutex);
        return m_asking->asked;
    }

    std::vector<platform::Drive> drives() const override
    {
        const std::lock_guard lock(m_mutex);
        std::vector<platform::Drive> result;
        for (const QString& name : m_drives) {
            const std::optional<QString> text = m_texts.value(name, name);
            const bool silent = m_silentDrives.contains(name);
            result.push_back({ name, [asking = m_asking, name, text, silent] {
                                  std::unique_lock lock(asking->mutex);
                                  asking->asked << name;
                                  if (silent)
                                      asking->answer.wait(lock, [&] { return asking->released; });
                                  return text;
                              } });
        }
        return result;
    }
    QString currentDrive() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_currentDrive;
    }

    std::optional<QString> currentFolderOf(const QString& drive) const override
    {
        const std::lock_guard lock(m_mutex);
        m_currentFolderCalls << drive;
        if (m_failingDrives.contains(drive))
            return std::nullopt;
        return m_currentFolders.value(drive, drive);
    }

    // Returned in the order given.
    std::optional<QStringList> subfolders(const QString& folder) const override
    {
        const std::lock_guard lock(m_mutex);
        m_subfolderCalls << folder;
        if (m_failingFolders.contains(folder) || m_failingDrives.contains(driveOfLocked(folder)))
            return std::nullopt;
        return m_subfolders.value(folder);
    }

    bool canList(const QString& folder) const override
    {
        const std::lock_guard lock(m_mutex);
        m_canListCalls << folder;
        return !m_failingFolders.contains(folder) && !m_failingDrives.contains(driveOfLocked(folder));
    }

    // The drive that holds folder, or "" when none does.
    QString driveOf(const QString& folder) const
    {
        const std::lock_guard lock(m_mutex);
        return driveOfLocked(folder);
    }

private:
    // Shared with every question handed out, which may outlive the fake.
    struct Asking {
        std::mutex mutex;
        std::condition_variable answer;
        bool released = false;
        QStringList asked;
    };

    QString driveOfLocked(const QString& folder) const
    {
        QString best;
        for (const QString& drive : m_drives) {
            const bool holds = folder == drive
                || (folder.startsWith(drive)
                    && (drive.endsWith(u'/') || drive.endsWith(u'\\') || folder[drive.size()] == u'/'
                        || folder[drive.size()] == u'\\'));
            if (holds && drive.size() > best.size())
                best = drive;
        }
        return best;
    }

    void toggle(QSet<QString>& set, const QString& item, bool on)
    {
        const std::lock_guard lock(m_mutex);
        if (on)
            set.insert(item);
        else
            set.remove(item);
    }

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
    mutable QStringList m_canListCalls;
    std::shared_ptr<Asking> m_asking = std::make_shared<Asking>();
};

// The store's files on the real disk, except that reading fails while set to, as for a
// file that is there but cannot be read at this moment (an I/O error, say).
class FakeStoreFiles final : public platform::StoreFiles {
public:
    void setUnreadable(bool unreadable) { m_unreadable = unreadable; }
    // Every file put on the disk is refused, and the system gives reason for it.
    void refuseWritesWith(const QString& reason) { m_writeRefusal = reason; }

    std::optional<platform::LinkEnd> followLinks(const QString& path) const override
    {
        return platform::localStoreFiles().followLinks(path);
    }

    platform::FileContents readFile(const QString& path, qint64 limit) const override
    {
        if (m_unreadable)
            return { platform::FileContents::Status::Unreadable, {} };
        return platform::localStoreFiles().readFile(path, limit);
    }

    QString newFileBeside(const QString& base, const QString& stem) const override
    {
        return platform::localStoreFiles().newFileBeside(base, stem);
    }
    bool syncToDisk(QFile& file) const override
    {
        return m_writeRefusal.isEmpty() && platform::localStoreFiles().syncToDisk(file);
    }
    bool replaceFile(const QString& from, const QString& to) const override
    {
        return platform::localStoreFiles().replaceFile(from, to);
    }

    QString writeRefusal(const QString& base, qint64 size) const override
    {
        if (!m_writeRefusal.isEmpty())
            return m_writeRefusal;
        return platform::localStoreFiles().writeRefusal(base, size);
    }

private:
    bool m_unreadable = false;
    QString m_writeRefusal;
};

} // namespace quarn::test
