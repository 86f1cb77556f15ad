#include "settings/settings_store.h"

#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include <optional>

#ifdef Q_OS_WIN
#include "platform/registry.h"

#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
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

QString registryPath(const QString& application) { return QStringLiteral("HKEY_CURRENT_USER\\") + application; }
QString liveSection(const QString& application) { return application + u'\\' + QString::fromLatin1(kSection); }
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
    if (!written || (registry::keyExists(live) && !registry::renameKey(live, QString::fromLatin1(kSection) + QStringLiteral(".old")))) {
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

// Held while a write runs: a lock on the store's folder, which the kernel lets go of when
// the process ends, killed or not, so a write cut short never blocks the next one, and
// which leaves no file of its own behind.
class WriteLock final {
public:
    explicit WriteLock(const QString& store)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(store);
        m_held = true; // the INI store on Windows serves tests only
#else
        const QString folder = QFileInfo(store).absolutePath();
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened gets no lock; the write goes on as before.
        m_held = m_fd < 0 || ::flock(m_fd, LOCK_EX) == 0;
#endif
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock()
    {
#ifndef Q_OS_WIN
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    bool held() const { return m_held; }

private:
#ifndef Q_OS_WIN
    int m_fd = -1;
#endif
    bool m_held = false;
};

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

bool writeIni(const QString& iniFile, const QList<StoreEntry>& entries)
{
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/'))
            return false;

    // A store kept as a link to a file elsewhere stays a link: the write replaces its target.
    const QFileInfo given(iniFile);
    const QString store = given.isSymLink() ? given.symLinkTarget() : iniFile;
    const QFileInfo info(store);
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    // One write at a time: two launchers saving together each write a whole store.
    const WriteLock lock(store);
    if (!lock.held())
        return false;
    removeLeftovers(store);

    TemporaryNames temporary;
    const bool hadStore = info.exists();
    const QDateTime oldTime = hadStore ? info.lastModified() : QDateTime();

    // What the store holds now, read from a copy of its bytes; the copy becomes the .bad
    // file when Qt finds the store badly formed.
    QString oldCopy;
    Parsed old;
    // A store that cannot be read at all (a folder in its place, no permission) is moved
    // aside to the .bad name just before the new store takes its place.
    QFile file(store);
    const bool unreadable = hadStore && (!info.isFile() || !file.open(QIODevice::ReadOnly));
    if (hadStore && !unreadable) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        // Windows refuses to rename over a file that is still open.
        file.close();
        oldCopy = temporary.create(store);
        QFile copy(oldCopy);
        if (oldCopy.isEmpty() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()
            || !copy.flush())
            return false;
        copy.close();
        std::optional<Parsed> parsed = parseFresh(oldCopy);
        if (!parsed)
            return false;
        old = std::move(*parsed);
    }
    Contents wanted = merged(old.contents, entries);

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
    if (hadStore && !unreadable && !QFile::setPermissions(checked, info.permissions()))
        return false;
    if (!finishFile(checked, oldTime))
        return false;

    if (old.badlyFormed
        && (!finishFile(oldCopy, QDateTime()) || !replaceFile(oldCopy, SettingsStore::badCopyOf(store))))
        return false;
    if (unreadable && !replaceFile(store, SettingsStore::badCopyOf(store)))
        return false;
    return replaceFile(checked, store);
}

} // namespace

SettingsStore::SettingsStore()
    : m_iniFile(defaultIniFile())
#ifdef Q_OS_WIN
    , m_registryKey(QStringLiteral("Software\\Velmarun"))
#endif
{
}

SettingsStore::SettingsStore(QString iniFile)
    : m_iniFile(std::move(iniFile))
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
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules ask.
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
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
    QFile file(m_iniFile);
    if (!file.open(QIODevice::ReadOnly))
        return *m_section;
    const QByteArray bytes = file.readAll();
    QTemporaryFile copy; // in the temporary folder: the store's own folder may be read-only
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return *m_section;
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    settings.beginGroup(QString::fromLatin1(kSection));
    for (const QString& key : settings.childKeys())
        m_section->append({ key, textOf(settings.value(key)) });
    return *m_section;
}

bool SettingsStore::write(const QList<StoreEntry>& entries)
{
#ifdef Q_OS_WIN
    if (!m_registryKey.isEmpty())
        return writeRegistry(m_registryKey, entries);
#endif
    if (m_iniFile.isEmpty())
        return false;
    m_section.reset();
    return writeIni(m_iniFile, entries);
}

} // namespace quarn::settings
