#pragma once

// Where the store fuzzers put the files they make: a folder of their own, in memory where
// the system offers one, so that writing and syncing a file costs little.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quarn::settings {

class FuzzFolder final {
public:
    FuzzFolder()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists()
                ? QStringLiteral("/dev/shm/quarn-fuzz-XXXXXX")
                : QDir::tempPath() + QStringLiteral("/quarn-fuzz-XXXXXX"))
    {
    }

    // A file of bytes under a name never used before: Qt caches the INI files it has read
    // by name, and would otherwise hand back an earlier input. It is dated in the future,
    // always the same: the save compares the old store's time with its new file's, and an
    // input must take the same path whatever the clock says (a store from a clock that ran
    // ahead is one the save must handle too).
    QString newFile(const char* data, qsizetype size)
    {
        const QString path = m_dir.filePath(QStringLiteral("store-%1.ini").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size
            || !file.setFileTime(kFileTime, QFileDevice::FileModificationTime))
            return {};
        return path;
    }

    // Empties the folder for the next input.
    void clear()
    {
        QDir dir(m_dir.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(name);
    }

    bool isValid() const { return m_dir.isValid(); }

private:
    static inline const QDateTime kFileTime { QDate(2100, 1, 1), QTime(12, 0), Qt::UTC };
    QTemporaryDir m_dir;
    long m_files = 0;
};

} // namespace quarn::settings
