#include "settings/ini_write.h"

#include "platform/store_files/file_lock.h"
#include "settings/ini_contents.h"
#include "settings/ini_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>
#include <thread>

// A write never lets QSettings touch the store itself. Qt 6.4's own atomic save replaces
// the file even after a short write on a full disk and then reports no error, and Qt keeps
// every INI file it has read in a per-process cache that it trusts while size and
// modification time (in milliseconds) stay the same: a second QSettings on a path neither
// reports a badly formed file again nor sees a same-size rewrite within one millisecond.
// So the write reads the old store from a fresh copy, lets QSettings write a temporary
// file, checks that file under another fresh name, and only then renames it over the store.

namespace quarn::settings {

namespace {

using platform::FileContents;
using platform::FileKind;
using platform::StoreFiles;

// The temporary files of a write are named "<store>.save-XXXXXX"; QSettings adds ".lock"
// and its own suffix to them. A write killed halfway leaves them behind, and the next write
// removes them while it holds the store's lock, so no other write is using them.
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

void removeLeftovers(const QString& store)
{
    const QFileInfo info(store);
    const QString prefix = info.fileName() + kTemporaryStem;
    QDir folder(info.absolutePath());
    for (const QString& name : folder.entryList({ prefix + u'*' }, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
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
            QFile::remove(name);
    }

    // A new empty file beside base, or an empty name when none can be created.
    QString create(const QString& base)
    {
        QString name = m_files.newFileBeside(base, kTemporaryStem);
        if (!name.isEmpty())
            m_names.append(name);
        return name;
    }

private:
    const StoreFiles& m_files;
    QStringList m_names;
};

// The store's own mode bits. The "User" flags tell what this process may do with the file,
// which for root is everything; Qt sets the owner's bits from them too, so they must not
// travel, or a read-only store would come back writable.
constexpr QFileDevice::Permissions kModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Puts a finished file on the disk. Its modification time is moved past notBefore, the
// time of the store it replaces, so that Qt's cache (see above) can never take the new
// store for the old one.
bool finishFile(const StoreFiles& files, const QString& path, const QDateTime& notBefore, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        reason = file.errorString();
        return false;
    }
    if (notBefore.isValid() && QFileInfo(path).lastModified() <= notBefore
        && !file.setFileTime(notBefore.addMSecs(1), QFileDevice::FileModificationTime))
        return false;
    return files.syncToDisk(file);
}

// Writes wanted into a new file beside store through QSettings and reads it back with a
// fresh QSettings: the file's path when every key came back as written, "" otherwise.
QString writeAndReadBack(
    const StoreFiles& files, const QString& store, const Contents& wanted, TemporaryNames& temporary)
{
    const QString written = temporary.create(store);
    if (written.isEmpty())
        return {};
    {
        QSettings settings(written, QSettings::IniFormat);
        for (const auto& [key, value] : wanted)
            settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return {};
    }
    QString checked = temporary.create(store);
    if (checked.isEmpty() || !files.replaceFile(written, checked))
        return {};
    const std::optional<Parsed> readBack = parseFresh(checked);
    if (!readBack || readBack->badlyFormed || !sameContents(readBack->contents, wanted))
        return {};
    return checked;
}

// What the store held when the write began.
struct OldStore {
    bool there = false;     // a store was there to replace
    bool moveAside = false; // renamed to the .bad name just before the new store takes its place
    QDateTime time;         // its modification time
    Parsed parsed;          // its keys, when they were read
    QString copy;           // a copy of its bytes, kept as the .bad file when badly formed
};

// Reads the store at store, whose name leads to kind. A store that is there but cannot be
// read (no permission), is too large to be a store, or is past using, is moved aside to the
// .bad name; a badly formed one is kept there as a copy of its bytes. nullopt when the
// write must be refused.
std::optional<OldStore> readOldStore(const StoreFiles& files, const QString& store, FileKind kind,
    UnreadableStore unreadableStore, TemporaryNames& temporary, QString& reason)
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
    if (result.there)
        result.time = QFileInfo(store).lastModified();
    if (old.status != FileContents::Status::Read)
        return result;

    result.copy = temporary.create(store);
    QFile copy(result.copy);
    if (result.copy.isEmpty())
        return std::nullopt;
    if (!copy.open(QIODevice::WriteOnly) || copy.write(old.bytes) != old.bytes.size() || !copy.flush()) {
        reason = copy.errorString();
        return std::nullopt;
    }
    copy.close();
    std::optional<Parsed> parsed = parseFresh(result.copy);
    if (!parsed)
        return std::nullopt;
    QStringList keys;
    for (const auto& item : parsed->contents)
        keys.append(item.first);
    if (isUnusableStore(old.bytes, keys)) {
        result.moveAside = true;
        return result;
    }
    result.parsed = std::move(*parsed);
    return result;
}

// The new store, checked, in a temporary file beside store; "" when it cannot be written.
QString writeNewStore(const StoreFiles& files, const QString& store, const Contents& wanted,
    const QList<StoreEntry>& entries, TemporaryNames& temporary)
{
    QString checked = writeAndReadBack(files, store, wanted, temporary);
    if (!checked.isEmpty())
        return checked;
    // Some text a damaged store holds beside ours may not come back as it was written
    // (binary junk, a list holding a NUL). Those keys were never the launcher's: the save
    // goes on without them rather than failing for their sake.
    const Contents ours = withoutForeignKeys(wanted, entries);
    if (ours.size() == wanted.size())
        return {};
    return writeAndReadBack(files, store, ours, temporary);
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

} // namespace

WriteResult writeIniFile(const QString& iniFile, const QList<StoreEntry>& entries, const StoreFiles& files,
    UnreadableStore unreadableStore)
{
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/'))
            return false;

    qint64 size = sizeOfStore(entries, 0);
    if (!QDir().mkpath(QFileInfo(iniFile).absolutePath()))
        return refusedWith(files, iniFile, size);
    const std::unique_ptr<platform::FileLock> lock
        = platform::FileLock::take(lockFileOf(iniFile), QDeadlineTimer(kLockWait), waitAWhile);
    if (!lock)
        return refusedWith(files, iniFile, size);

    // A store kept as a link, or a chain of them, to a file elsewhere stays so: the write
    // replaces the file at the end. Whatever else the name leads to (a folder, a device,
    // a FIFO, a loop) is not the launcher's to replace or move.
    const std::optional<platform::LinkEnd> end = files.followLinks(iniFile);
    if (!end || end->kind == FileKind::Other)
        return false;
    const QString store = end->path;
    removeLeftovers(store);

    TemporaryNames temporary(files);
    QString reason;
    const std::optional<OldStore> old
        = readOldStore(files, store, end->kind, unreadableStore, temporary, reason);
    if (!old)
        return refusedWith(files, store, size, reason);
    size = sizeOfStore(entries, QFileInfo(store).size());
    const QString checked
        = writeNewStore(files, store, merged(old->parsed.contents, entries), entries, temporary);
    if (checked.isEmpty())
        return refusedWith(files, store, size);
    if (old->there && !old->moveAside
        && !QFile::setPermissions(checked, QFileInfo(store).permissions() & kModeBits))
        return refusedWith(files, store, size);
    if (!finishFile(files, checked, old->time, reason))
        return refusedWith(files, store, size, reason);

    const QString badCopy = IniStore::badCopyOf(store);
    if (old->parsed.badlyFormed
        && (!finishFile(files, old->copy, QDateTime(), reason) || !files.replaceFile(old->copy, badCopy)))
        return refusedWith(files, store, size, reason);
    if (old->moveAside && !files.replaceFile(store, badCopy))
        return refusedWith(files, store, size);
    if (!files.replaceFile(checked, store))
        return refusedWith(files, store, size);
    return true;
}

} // namespace quarn::settings
