#include "settings/ini_store.h"

#include "settings/ini_contents.h"
#include "settings/ini_write.h"
#include "settings/store_text.h"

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
    const IniFile file = parseIni(contents.bytes);
    // A store whose keys cannot even be named is as good as none, like a file too large.
    if (!isUnusableStore(contents.bytes, file))
        *m_section = storeSection(file);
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
