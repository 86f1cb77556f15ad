#include "settings/settings_store.h"

#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/memory_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <algorithm>

#include <chrono>
#include <optional>
#include <thread>

#ifdef Q_OS_WIN
#include "platform/registry.h"

#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace quarn::settings {

namespace {

const char* const kSection = "Startup";

// Qt reads an unquoted comma of a hand-edited value as a list separator; the store gives
// such a value back as its items joined by commas rather than as an empty text.
QString textOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The spelling under which key is stored among keys: the same letters first, otherwise
// the first spelling that differs only in letter case.
std::optional<QString> storedSpelling(const QStringList& keys, const QString& key)
{
    if (keys.contains(key))
        return key;
    for (const QString& stored : keys)
        if (sameKey(stored, key))
            return stored;
    return std::nullopt;
}

#ifdef Q_OS_WIN
// ---- The registry ----------------------------------------------------------------------
//
// The registry finds value names regardless of letter case by itself. A save writes a
// fresh copy of the section, "Startup.new", and swaps it in by two renames, so a refused
// write leaves the section as it was. A save cut short between the renames leaves the old
// section as "Startup.old" and none under its own name: readers then read the old one, and
// the next save puts it back before it starts.

namespace registry = platform::registry;

QString registryPath(const QString& application)
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + application;
}
QString liveSection(const QString& application)
{
    return application + u'\\' + QString::fromLatin1(kSection);
}
QString freshSection(const QString& application) { return liveSection(application) + QStringLiteral(".new"); }
QString oldSection(const QString& application) { return liveSection(application) + QStringLiteral(".old"); }

// The group a reader takes the values from.
QString readableGroup(const QString& application)
{
    if (!registry::keyExists(liveSection(application)) && registry::keyExists(oldSection(application)))
        return QString::fromLatin1(kSection) + QStringLiteral(".old");
    return QString::fromLatin1(kSection);
}

// Undoes what a save cut short left behind.
bool repairInterruptedSave(const QString& application)
{
    const QString live = liveSection(application);
    const QString old = oldSection(application);
    if (!registry::keyExists(live) && registry::keyExists(old)
        && !registry::renameKey(old, QString::fromLatin1(kSection)))
        return false;
    return registry::removeKey(old) && registry::removeKey(freshSection(application));
}

bool writeRegistry(const QString& application, const QList<StoreEntry>& entries)
{
    // QSettings would take a separator in a name for a subkey.
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/') || entry.first.contains(u'\\'))
            return false;
    // One save at a time: two launchers saving together would trip over each other's copy.
    QString lockName = QStringLiteral("Velmarun-save-") + application;
    lockName.replace(u'\\', u'-');
    const registry::SessionLock lock(lockName);
    if (!lock.held() || !repairInterruptedSave(application))
        return false;

    const QString live = liveSection(application);
    const QString fresh = freshSection(application);
    if (!registry::copyKey(live, fresh))
        return false;
    bool written = false;
    {
        QSettings settings(registryPath(application), QSettings::NativeFormat);
        settings.beginGroup(QString::fromLatin1(kSection) + QStringLiteral(".new"));
        for (const auto& [key, text] : entries)
            settings.setValue(key, text);
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    if (!written
        || (registry::keyExists(live)
            && !registry::renameKey(live, QString::fromLatin1(kSection) + QStringLiteral(".old")))) {
        registry::removeKey(fresh);
        return false;
    }
    if (!registry::renameKey(fresh, QString::fromLatin1(kSection)))
        return false; // the old section stays readable as "Startup.old"
    return registry::removeKey(oldSection(application));
}
#endif

// ---- The INI file ----------------------------------------------------------------------
//
// A write never lets QSettings touch the store itself. Qt 6.4's own atomic save replaces
// the file even after a short write on a full disk and then reports no error, and Qt keeps
// every INI file it has read in a per-process cache that it trusts while size and
// modification time (in milliseconds) stay the same: a second QSettings on a path neither
// reports a badly formed file again nor sees a same-size rewrite within one millisecond.
// So the write reads the old store from a fresh copy, lets QSettings write a temporary
// file, checks that file under another fresh name, and only then renames it over the store.

using Contents = QList<std::pair<QString, QVariant>>; // full key ("Startup/GAME"), value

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
    TemporaryNames() = default;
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
        QTemporaryFile file(base + kTemporaryStem + QStringLiteral("XXXXXX"));
        file.setAutoRemove(false);
        // On Linux Qt may open an unnamed file and name it only when asked: a name that
        // cannot be given (too long, say) shows as an empty fileName().
        if (!file.open() || file.fileName().isEmpty())
            return {};
        m_names.append(file.fileName());
        return file.fileName();
    }

private:
    QStringList m_names;
};

// The store's own mode bits. The "User" flags tell what this process may do with the file,
// which for root is everything; Qt sets the owner's bits from them too, so they must not
// travel, or a read-only store would come back writable.
constexpr QFileDevice::Permissions kModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Replaces to by from in one step.
bool replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
               reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Every key and value of an INI file that this process has never opened under this name.
struct Parsed {
    Contents contents;
    bool badlyFormed = false;
};

std::optional<Parsed> parseFresh(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError)
        return std::nullopt;
    Parsed parsed;
    parsed.badlyFormed = settings.status() == QSettings::FormatError;
    for (const QString& key : settings.allKeys())
        parsed.contents.append({ key, settings.value(key) });
    return parsed;
}

// A key QSettings can write back under the same name: no empty level ("Startup/" comes
// from a hand-edited line "=x").
bool writableKey(const QString& fullKey) { return !fullKey.split(u'/').contains(QString()); }

// The store's keys after the write: everything kept, the section's values as the text the
// store reads, and each entry replacing every spelling of its key.
Contents merged(const Contents& old, const QList<StoreEntry>& entries)
{
    const QString prefix = QString::fromLatin1(kSection) + u'/';
    const auto sectionKey = [&prefix](const QString& fullKey) -> std::optional<QString> {
        if (!fullKey.startsWith(prefix))
            return std::nullopt;
        QString name = fullKey.sliced(prefix.size());
        if (name.contains(u'/'))
            return std::nullopt;
        return name;
    };

    Contents result;
    for (const auto& [key, value] : old) {
        if (!writableKey(key))
            continue;
        result.append({ key, QVariant(textOf(value)) });
    }
    for (const StoreEntry& entry : entries) {
        const QString& key = entry.first;
        const QString& text = entry.second;
        result.removeIf([&](const auto& item) {
            const std::optional<QString> name = sectionKey(item.first);
            return name && sameKey(*name, key);
        });
        result.append({ prefix + key, QVariant(text) });
    }
    return result;
}

bool sameContents(const Contents& found, const Contents& wanted)
{
    if (found.size() != wanted.size())
        return false;
    QMap<QString, QVariant> byKey;
    for (const auto& [key, value] : found)
        byKey.insert(key, value);
    for (const auto& [key, value] : wanted) {
        const auto it = byKey.constFind(key);
        if (it == byKey.cend() || *it != value)
            return false;
    }
    return true;
}

// Puts a finished file on the disk. Its modification time is moved past notBefore, the
// time of the store it replaces, so that Qt's cache (see above) can never take the new
// store for the old one.
bool finishFile(const QString& path, const QDateTime& notBefore)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    if (notBefore.isValid() && QFileInfo(path).lastModified() <= notBefore
        && !file.setFileTime(notBefore.addMSecs(1), QFileDevice::FileModificationTime))
        return false;
    return syncToDisk(file);
}

// Writes wanted into a new file beside store through QSettings and reads it back with a
// fresh QSettings: the file's path when every key came back as written, "" otherwise.
QString writeAndReadBack(const QString& store, const Contents& wanted, TemporaryNames& temporary)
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
    const QString checked = temporary.create(store);
    if (checked.isEmpty() || !replaceFile(written, checked))
        return {};
    const std::optional<Parsed> readBack = parseFresh(checked);
    if (!readBack || readBack->badlyFormed || !sameContents(readBack->contents, wanted))
        return {};
    return checked;
}

// The keys of the section that entries write, without anything else the store held.
Contents withoutForeignKeys(const Contents& wanted, const QList<StoreEntry>& entries)
{
    const QString prefix = QString::fromLatin1(kSection) + u'/';
    Contents ours;
    for (const auto& item : wanted) {
        const bool written = std::any_of(entries.cbegin(), entries.cend(),
            [&](const StoreEntry& entry) { return item.first == prefix + entry.first; });
        if (written)
            ours.append(item);
    }
    return ours;
}

using platform::FileContents;
using platform::FileKind;

bool writeIni(const QString& iniFile, const QList<StoreEntry>& entries, const platform::StoreFiles& files,
    UnreadableStore unreadableStore)
{
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/'))
            return false;

    if (!QDir().mkpath(QFileInfo(iniFile).absolutePath()))
        return false;
    const std::unique_ptr<platform::FileLock> lock
        = platform::FileLock::take(lockFileOf(iniFile), QDeadlineTimer(kLockWait), waitAWhile);
    if (!lock)
        return false;

    // A store kept as a link, or a chain of them, to a file elsewhere stays so: the write
    // replaces the file at the end. Whatever else the name leads to (a folder, a device,
    // a FIFO, a loop) is not the launcher's to replace or move.
    const std::optional<platform::LinkEnd> end = files.followLinks(iniFile);
    if (!end || end->kind == FileKind::Other)
        return false;
    const QString store = end->path;
    const QFileInfo info(store);
    removeLeftovers(store);

    // What the store holds now. A store that is there but cannot be read (no permission),
    // or is too large to be a store, is moved aside to the .bad name just before the new
    // store takes its place; a badly formed one is kept there as a copy of its bytes.
    const FileContents old = end->kind == FileKind::Absent
        ? FileContents { FileContents::Status::Absent, {} }
        : files.readFile(store, SettingsStore::kMaxFileSize);
    bool moveAside = false;
    switch (old.status) {
    case FileContents::Status::Read:
    case FileContents::Status::Absent:
        break;
    case FileContents::Status::NotAFile:
        return false;
    case FileContents::Status::Unreadable:
        if (unreadableStore == UnreadableStore::Keep)
            return false;
        moveAside = true;
        break;
    case FileContents::Status::TooLarge:
        moveAside = true;
        break;
    }
    const bool hadStore = old.status != FileContents::Status::Absent;
    const QDateTime oldTime = hadStore ? info.lastModified() : QDateTime();

    TemporaryNames temporary;
    QString oldCopy;
    Parsed parsed;
    if (old.status == FileContents::Status::Read) {
        oldCopy = temporary.create(store);
        QFile copy(oldCopy);
        if (oldCopy.isEmpty() || !copy.open(QIODevice::WriteOnly) || copy.write(old.bytes) != old.bytes.size()
            || !copy.flush())
            return false;
        copy.close();
        std::optional<Parsed> fresh = parseFresh(oldCopy);
        if (!fresh)
            return false;
        parsed = std::move(*fresh);
    }
    Contents wanted = merged(parsed.contents, entries);

    QString checked = writeAndReadBack(store, wanted, temporary);
    if (checked.isEmpty()) {
        // Some text a damaged store holds beside ours may not come back as it was written
        // (binary junk, a list holding a NUL). Those keys were never the launcher's: the
        // save goes on without them rather than failing for their sake.
        const Contents ours = withoutForeignKeys(wanted, entries);
        if (ours.size() == wanted.size())
            return false;
        wanted = ours;
        checked = writeAndReadBack(store, wanted, temporary);
        if (checked.isEmpty())
            return false;
    }
    if (hadStore && !moveAside && !QFile::setPermissions(checked, info.permissions() & kModeBits))
        return false;
    if (!finishFile(checked, oldTime))
        return false;

    if (parsed.badlyFormed
        && (!finishFile(oldCopy, QDateTime()) || !replaceFile(oldCopy, SettingsStore::badCopyOf(store))))
        return false;
    if (moveAside && !replaceFile(store, SettingsStore::badCopyOf(store)))
        return false;
    return replaceFile(checked, store);
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(defaultIniFile())
{
#ifdef Q_OS_WIN
    m_registryKey = QStringLiteral("Software\\Velmarun");
#endif
}

SettingsStore::SettingsStore(QString iniFile, const platform::StoreFiles& files)
    : m_iniFile(std::move(iniFile))
    , m_files(&files)
{
}

#ifdef Q_OS_WIN
SettingsStore SettingsStore::inRegistry(QString key)
{
    SettingsStore store { QString() };
    store.m_registryKey = std::move(key);
    return store;
}
#endif

QString SettingsStore::defaultIniFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules ask. A folder
    // name that is not valid UTF-8 cannot travel as text: its re-encoded name would be
    // another folder, read and written in place of the user's. Then there is no store.
    const auto lossless = [](const QByteArray& bytes) {
        return platform::isLosslessName(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    };
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    QString folder;
    if (configHome.startsWith('/')) {
        if (!lossless(configHome))
            return {};
        folder = QFile::decodeName(configHome);
    } else {
        if (!lossless(qgetenv("HOME")))
            return {};
        folder = QDir::homePath() + QStringLiteral("/.config");
    }
    return folder + QStringLiteral("/Velmarun.ini");
#endif
}

QString SettingsStore::read(const QString& key, const QString& defaultText) const
{
#ifdef Q_OS_WIN
    if (!m_registryKey.isEmpty()) {
        QSettings settings(registryPath(m_registryKey), QSettings::NativeFormat);
        settings.beginGroup(readableGroup(m_registryKey));
        return settings.contains(key) ? textOf(settings.value(key)) : defaultText;
    }
#endif
    if (m_iniFile.isEmpty())
        return defaultText;
    // QSettings' INI files tell letter case apart, so the store matches keys itself.
    const QList<StoreEntry>& stored = section();
    QStringList keys;
    for (const auto& [name, text] : stored)
        keys.append(name);
    const std::optional<QString> spelling = storedSpelling(keys, key);
    return spelling ? stored.at(keys.indexOf(*spelling)).second : defaultText;
}

const QList<StoreEntry>& SettingsStore::section() const
{
    if (m_section)
        return *m_section;
    m_section.emplace();
    m_readFailed = false;
    const FileContents contents = m_files->readFile(m_iniFile, kMaxFileSize);
    switch (contents.status) {
    case FileContents::Status::Read:
        break;
    case FileContents::Status::Absent:
    case FileContents::Status::TooLarge: // badly formed: the defaults, and the next save sets it aside
        return *m_section;
    case FileContents::Status::NotAFile:
    case FileContents::Status::Unreadable:
        m_readFailed = true;
        return *m_section;
    }
    // Parsed from memory: a copy on disk could fail for want of space and would give a
    // store of defaults; and its modification time is one Qt's cache has never seen (see
    // above).
    const platform::MemoryFile copy(contents.bytes);
    if (copy.fileName().isEmpty()) {
        m_readFailed = true;
        return *m_section;
    }
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError) {
        m_readFailed = true;
        return *m_section;
    }
    settings.beginGroup(QString::fromLatin1(kSection));
    for (const QString& key : settings.childKeys())
        m_section->append({ key, textOf(settings.value(key)) });
    return *m_section;
}

bool SettingsStore::write(const QList<StoreEntry>& entries, UnreadableStore unreadable)
{
#ifdef Q_OS_WIN
    if (!m_registryKey.isEmpty())
        return writeRegistry(m_registryKey, entries);
#endif
    if (m_iniFile.isEmpty())
        return false;
    // A write that waits for the lock lets the window handle events, a frame close among
    // them, whose own write must not start inside this one.
    if (m_writing)
        return false;
    if (unreadable == UnreadableStore::Keep && m_section && m_readFailed)
        return false;
    m_writing = true;
    m_section.reset();
    const bool written = writeIni(m_iniFile, entries, *m_files, unreadable);
    m_writing = false;
    return written;
}

} // namespace quarn::settings
