#include "settings/ini_write.h"

#include "platform/store_files/file_lock.h"
#include "settings/ini_contents.h"
#include "settings/ini_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>
#include <thread>

// A write reads the old store into memory, makes the new one there and checks that it reads
// back as meant, puts it on the disk in a temporary file beside the store and only then
// renames it over the store: a reader, or a write killed halfway, finds the old store or
// the new one, never a part of one.

namespace quarn::settings {

namespace {

using platform::FileContents;
using platform::FileKind;
using platform::Kept;
using platform::StoreFiles;

// The temporary files of a write are named "<store>.save-XXXXXX". A write killed halfway
// leaves them behind, and the next write removes them while it holds the store's lock, so
// no other write is using them.
const QString kTemporaryStem = QStringLiteral(".save-");

// Held while a write runs, so that two launchers saving together each write a whole store:
// a lock file of the store's own beside its name. (Not the folder, which every program
// may lock.) Another launcher's write takes milliseconds, so a lock held longer than
// this belongs to something stuck, and the save is refused rather than hanging.
constexpr std::chrono::milliseconds kLockWait { 5000 };

QString lockFileOf(const QString& iniFile) { return iniFile + QStringLiteral(".lock"); }

// Lets the windows paint while the lock is awaited. The short event loop takes no clicks
// or keys, so no second save or launch can start meanwhile; outside the program's main
// thread, or once the program is ending and no loop runs any more, it only sleeps.
void waitAWhile()
{
    constexpr std::chrono::milliseconds kSlice { 10 };
    const QDeadlineTimer slice(kSlice);
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        QEventLoop loop;
        QTimer::singleShot(kSlice, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    std::this_thread::sleep_for(slice.remainingTimeAsDuration());
}

// Removes the temporary files of one write, whatever became of them.
class TemporaryNames final {
public:
    explicit TemporaryNames(const StoreFiles& files)
        : m_files(files)
    {
    }
    TemporaryNames(const TemporaryNames&) = delete;
    TemporaryNames& operator=(const TemporaryNames&) = delete;
    ~TemporaryNames()
    {
        for (const QString& name : m_names)
            m_files.removeFile(name);
    }

    // A new file beside base holding bytes, on the disk, with the mode bits of modeOf;
    // "" and the reason when it cannot be written.
    QString write(const QString& base, const QByteArray& bytes, const QString& modeOf, QString& reason)
    {
        const platform::WrittenFile written = m_files.writeFileBeside(base, kTemporaryStem, bytes, modeOf);
        if (written.path.isEmpty())
            reason = written.reason;
        else
            m_names.append(written.path);
        return written.path;
    }

private:
    const StoreFiles& m_files;
    QStringList m_names;
};

// What the store held when the write began.
struct OldStore {
    bool there = false;       // a store was there to replace
    bool moveAside = false;   // renamed to a kept name just before the new store takes its place
    bool badlyFormed = false; // kept as a copy of its bytes under a kept name
    QByteArray bytes;
    IniFile parsed; // its sections and keys, when they were read
};

// Reads the store at store, whose name leads to kind. A store that is there but cannot be
// read (no permission), is too large to be a store, or is past using, is moved aside to a
// kept name; a badly formed one is kept there as a copy of its bytes. nullopt when the
// write must be refused.
std::optional<OldStore> readOldStore(
    const StoreFiles& files, const QString& store, FileKind kind, UnreadableStore unreadableStore)
{
    const FileContents old = kind == FileKind::Absent ? FileContents { FileContents::Status::Absent, {} }
                                                      : files.readFile(store, IniStore::kMaxFileSize);
    OldStore result;
    switch (old.status) {
    case FileContents::Status::Read:
    case FileContents::Status::Absent:
        break;
    case FileContents::Status::NotAFile:
        return std::nullopt;
    case FileContents::Status::Unreadable:
        if (unreadableStore == UnreadableStore::Keep)
            return std::nullopt;
        result.moveAside = true;
        break;
    case FileContents::Status::TooLarge:
        result.moveAside = true;
        break;
    }
    result.there = old.status != FileContents::Status::Absent;
    if (old.status != FileContents::Status::Read)
        return result;
    IniFile parsed = parseIni(old.bytes);
    if (isUnusableStore(old.bytes, parsed)) {
        result.moveAside = true;
        return result;
    }
    result.badlyFormed = parsed.badlyFormed;
    result.bytes = old.bytes;
    result.parsed = std::move(parsed);
    return result;
}

// The bytes of wanted, when they read back as wanted and make a usable store; nullopt
// otherwise.
std::optional<QByteArray> checkedBytes(const IniFile& wanted)
{
    QByteArray bytes = writeIni(wanted);
    const IniFile parsed = parseIni(bytes);
    // Kept lines may also make a file past using (bytes of a byte-order mark at its start).
    if (!sameContents(parsed, wanted) || isUnusableStore(bytes, parsed))
        return std::nullopt;
    return bytes;
}

// The bytes of the new store. Some lines a damaged store holds beside ours may not read
// back as they were once ours follow them (an open quote at the end of the file, say).
// Those keys were never the launcher's: the save goes on without them rather than failing
// for their sake.
std::optional<QByteArray> newStore(const IniFile& old, const QList<StoreEntry>& entries)
{
    const IniFile wanted = merged(old, entries);
    if (std::optional<QByteArray> bytes = checkedBytes(wanted))
        return bytes;
    return checkedBytes(withoutForeignKeys(wanted, entries));
}

// Puts from under the first kept name of store that is free, or over the last one when
// none is: a second damaged store does not take the place of the first one's copy.
bool keepAside(const StoreFiles& files, const QString& from, const QString& store, QString& reason)
{
    for (int number = 1; number <= IniStore::kKeptCopies; ++number) {
        switch (files.renameWithoutReplacing(from, IniStore::badCopyOf(store, number), reason)) {
        case Kept::Done:
            return true;
        case Kept::Failed:
            return false;
        case Kept::Taken:
            break;
        }
    }
    return files.replaceFile(from, IniStore::badCopyOf(store, IniStore::kKeptCopies), reason);
}

// About the size of the store that entries make, with what the old store held beside them.
qint64 sizeOfStore(const QList<StoreEntry>& entries, qint64 oldSize)
{
    qint64 size = oldSize + qint64(sizeof "[Startup]\n");
    for (const auto& [key, text] : entries)
        size += key.toUtf8().size() + text.toUtf8().size() + 2;
    return size;
}

// The reason of a refused write: the system's, where it came through, or else the one the
// system gives now for a file of that size beside the store.
WriteResult refusedWith(
    const StoreFiles& files, const QString& store, qint64 size, const QString& reason = {})
{
    return WriteResult::refused(reason.isEmpty() ? files.writeRefusal(store, size) : reason);
}

QString plantedReason(const QString& name)
{
    return QStringLiteral("%1 belongs to another user; the launcher neither follows nor replaces it.")
        .arg(name);
}

} // namespace

WriteResult writeIniFile(const QString& iniFile, const QList<StoreEntry>& entries, const StoreFiles& files,
    UnreadableStore unreadableStore)
{
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/'))
            return false;

    qint64 size = sizeOfStore(entries, 0);
    if (const QString reason = files.makeFolder(QFileInfo(iniFile).absolutePath()); !reason.isEmpty())
        return WriteResult::refused(reason);
    const std::unique_ptr<platform::FileLock> lock
        = platform::FileLock::take(lockFileOf(iniFile), QDeadlineTimer(kLockWait), waitAWhile);
    if (!lock)
        return refusedWith(files, iniFile, size);

    // A store kept as a link, or a chain of them, to a file elsewhere stays so: the write
    // replaces the file at the end. Whatever else the name leads to (a folder, a device,
    // a FIFO, a loop) is not the launcher's to replace or move.
    const std::optional<platform::LinkEnd> end = files.followLinks(iniFile);
    if (end && !end->planted.isEmpty())
        return WriteResult::refused(plantedReason(end->planted));
    if (!end || end->kind == FileKind::Other)
        return false;
    const QString store = end->path;
    files.removeFilesBeside(store, kTemporaryStem);

    const std::optional<OldStore> old = readOldStore(files, store, end->kind, unreadableStore);
    if (!old)
        return refusedWith(files, store, size);
    size = sizeOfStore(entries, old->bytes.size());
    const std::optional<QByteArray> bytes = newStore(old->parsed, entries);
    if (!bytes)
        return false;

    TemporaryNames temporary(files);
    QString reason;
    const QString modeOf = old->there && !old->moveAside ? store : QString();
    const QString written = temporary.write(store, *bytes, modeOf, reason);
    if (written.isEmpty())
        return refusedWith(files, store, size, reason);
    if (old->badlyFormed) {
        const QString copy = temporary.write(store, old->bytes, {}, reason);
        if (copy.isEmpty() || !keepAside(files, copy, store, reason))
            return refusedWith(files, store, size, reason);
    }
    if (old->moveAside && !keepAside(files, store, store, reason))
        return refusedWith(files, store, size, reason);
    if (!files.replaceFile(written, store, reason))
        return refusedWith(files, store, size, reason);
    return true;
}

} // namespace quarn::settings
