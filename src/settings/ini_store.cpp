#include "settings/ini_store.h"

#include "platform/store_files/memory_file.h"
#include "settings/ini_contents.h"
#include "settings/ini_write.h"
#include "settings/store_text.h"

#include <QSettings>

namespace quarn::settings {

using platform::FileContents;

IniStore::IniStore(QString iniFile, const platform::StoreFiles& files)
    : m_iniFile(std::move(iniFile))
    , m_files(&files)
{
}

std::optional<QString> IniStore::read(const QString& key) const
{
    // QSettings' INI files tell letter case apart, so the store matches keys itself.
    const QList<StoreEntry>& stored = section();
    QStringList keys;
    for (const auto& [name, text] : stored)
        keys.append(name);
    const std::optional<QString> spelling = storedSpelling(keys, key);
    if (!spelling)
        return std::nullopt;
    return stored.at(keys.indexOf(*spelling)).second;
}

const QList<StoreEntry>& IniStore::section() const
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
    // ini_write.cpp).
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
    // A store whose keys Qt cannot even name is as good as none, like a file too large.
    if (isUnusableStore(contents.bytes, settings.allKeys()))
        return *m_section;
    settings.beginGroup(sectionName());
    for (const QString& key : settings.childKeys())
        m_section->append({ key, textOf(settings.value(key)) });
    return *m_section;
}

WriteResult IniStore::write(const QList<StoreEntry>& entries, UnreadableStore unreadable)
{
    // A write that waits for the lock lets the window handle events, a frame close among
    // them, whose own write must not start inside this one.
    if (m_writing)
        return false;
    if (unreadable == UnreadableStore::Keep && m_section && m_readFailed)
        return false;
    m_writing = true;
    m_section.reset();
    WriteResult written = writeIniFile(m_iniFile, entries, *m_files, unreadable);
    m_writing = false;
    return written;
}

} // namespace quarn::settings
