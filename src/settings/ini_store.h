#pragma once

// The store as an INI file, the user's store on Unix: section [Startup] of
// $XDG_CONFIG_HOME/Velmarun.ini.

#include "platform/store_files/store_files.h"
#include "settings/store_back_end.h"

#include <optional>

namespace quarn::settings {

class IniStore final : public StoreBackEnd {
public:
    IniStore(QString iniFile, const platform::StoreFiles& files);

    // The largest store file read; a longer one counts as badly formed.
    static constexpr qint64 kMaxFileSize = 16 << 20;

    // Where a badly formed INI file is kept before the first write replaces it: the first
    // of these names that is free, "Velmarun.ini.bad", then "Velmarun.ini.bad.2" and on;
    // when every one is taken, the last one is replaced.
    static constexpr int kKeptCopies = 5;
    static QString badCopyOf(const QString& iniFile, int number = 1)
    {
        const QString first = iniFile + QStringLiteral(".bad");
        return number == 1 ? first : first + u'.' + QString::number(number);
    }

    std::optional<QString> read(const QString& key) const override;
    WriteResult write(const QList<StoreEntry>& entries, UnreadableStore unreadable) override;

private:
    // The section's keys and texts as the file held them at the first read since the last
    // write.
    const QList<StoreEntry>& section() const;

    QString m_iniFile;
    const platform::StoreFiles* m_files;
    mutable std::optional<QList<StoreEntry>> m_section;
    mutable bool m_readFailed = false; // the store was there at that read but could not be read
    bool m_writing = false;
};

} // namespace quarn::settings
