#pragma once

// Bytes laid open under a file name without taking space on any disk, for readers that
// only take a file name (QSettings). On Linux it is an anonymous in-memory file named
// through /proc/self/fd; elsewhere, a temporary file.

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace quarn::platform {

class MemoryFile final {
public:
    explicit MemoryFile(const QByteArray& bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // "" when the bytes could not be laid open. A name may come again once its file is
    // gone, but never with the same modification time within this process: a reader that
    // caches files by name, size and time, as QSettings does, reads each one afresh.
    QString fileName() const { return m_fileName; }

private:
    // Lays the bytes open in a temporary file, where the system has no in-memory files.
    void layOpenOnDisk(const QByteArray& bytes);

    QString m_fileName;
    int m_fd = -1; // the in-memory file, where the system has them
    std::unique_ptr<QTemporaryFile> m_fallback;
};

} // namespace quarn::platform
