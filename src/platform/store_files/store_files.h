#pragma once

// What the INI settings store needs of the file system beyond plain reading and writing:
// where a chain of links ends, a read that can neither block nor go on without end, new
// files beside the store, and the two steps that make a replacement of the store safe: the
// new file on the disk itself, then renamed over the old one. Only the INI store uses it
// (the registry store on Windows needs none of it); tests hand the store a stand-in that
// fails where they ask.

#include <QByteArray>
#include <QString>

class QFile;

#include <optional>

namespace quarn::platform {

enum class FileKind {
    Absent,  // nothing of that name
    Regular, // an ordinary file
    Other,   // a folder, a device, a FIFO, a socket
};

// The last name of a chain of links and what it is.
struct LinkEnd {
    QString path; // the given path when it is no link; its folder is free of links
    FileKind kind = FileKind::Absent;
};

struct FileContents {
    enum class Status {
        Read,       // bytes holds the whole file
        Absent,     // nothing to read
        NotAFile,   // not a regular file; it was never opened
        TooLarge,   // a regular file longer than the limit; not read
        Unreadable, // there, but it cannot be read now (no permission, an I/O error)
    };
    Status status = Status::Unreadable;
    QByteArray bytes;
};

class StoreFiles {
public:
    virtual ~StoreFiles() = default;

    // Follows every link from path, each hop relative to the folder of the link that
    // names it. nullopt when a link cannot be read or the chain does not end (a loop, or
    // more links than the system follows).
    virtual std::optional<LinkEnd> followLinks(const QString& path) const = 0;

    // The bytes of the regular file that path ends at after its links, at most limit of
    // them. Anything but a regular file is left unopened, so a FIFO cannot block the read
    // and a device cannot feed it without end.
    virtual FileContents readFile(const QString& path, qint64 limit) const = 0;

    // A new empty file in the folder of base, named base + stem and six characters of its
    // own, and left there; "" when none can be made (a name too long, no space, no right).
    virtual QString newFileBeside(const QString& base, const QString& stem) const = 0;

    // Puts all that was written through the open file on the disk itself.
    virtual bool syncToDisk(QFile& file) const = 0;

    // Replaces to by from in one step: a reader opens either the old file or the new one.
    virtual bool replaceFile(const QString& from, const QString& to) const = 0;

    // Why a file of size bytes cannot be written beside base now, in the system's words
    // ("No space left on device"); "" when it can be. For a write that failed where the
    // system's reason did not come through (Qt's own writing reports none).
    virtual QString writeRefusal(const QString& base, qint64 size) const = 0;
};

StoreFiles& localStoreFiles();

} // namespace quarn::platform
