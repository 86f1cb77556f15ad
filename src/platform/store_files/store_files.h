#pragma once

// Every file operation of the INI settings store: where a chain of links ends and whose
// links they are, a read that can neither block nor go on without end, the store's folder,
// new files beside the store, and the two steps that make a replacement of the store
// safe: the new file on the disk itself, then renamed over the old one. Only the INI store uses it
// (the registry store on Windows needs none of it); tests hand the store a stand-in that
// fails where they ask.

#include <QByteArray>
#include <QString>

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
    // The first link of the chain, or the file it ends at, that belongs to another user
    // (neither this one nor the administrator); "" when none does. Such a name is neither
    // followed nor replaced: another user could lead the write to any file of this one.
    QString planted;
};

// A file written beside another, or the system's reason why it could not be.
struct WrittenFile {
    QString path;   // "" when it was not written
    QString reason; // in the system's words ("File too large"); "" when it gave none
};

// What became of a rename that must not replace anything.
enum class Kept {
    Done,
    Taken,  // something is there already under the new name; nothing was renamed
    Failed, // the reason says why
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
    // and a device cannot feed it without end; a name another user planted is unreadable.
    virtual FileContents readFile(const QString& path, qint64 limit) const = 0;

    // Makes the folder and every missing folder above it, each open to this user alone
    // (mode 0700 on Unix, whatever the process's umask). "" when the folder is there, or
    // else the reason.
    virtual QString makeFolder(const QString& folder) const = 0;

    // A new file in the folder of base, named base + stem and six characters of its own,
    // holding bytes on the disk itself, with the mode bits of the file modeOf (open to this
    // user alone when modeOf is ""). Nothing is left behind when it fails.
    virtual WrittenFile writeFileBeside(
        const QString& base, const QString& stem, const QByteArray& bytes, const QString& modeOf) const = 0;

    virtual void removeFile(const QString& path) const = 0;

    // Removes the files in the folder of base whose names begin with base's name + stem.
    virtual void removeFilesBeside(const QString& base, const QString& stem) const = 0;

    // Replaces to by from in one step: a reader opens either the old file or the new one.
    // false, with the system's reason, when it cannot.
    virtual bool replaceFile(const QString& from, const QString& to, QString& reason) const = 0;

    // Renames from to to, unless anything is there under to.
    virtual Kept renameWithoutReplacing(const QString& from, const QString& to, QString& reason) const = 0;

    // Why a file of size bytes cannot be written beside base now, in the system's words
    // ("No space left on device"); "" when it can be. For a write that failed where the
    // system's reason did not come through (Qt's own writing reports none).
    virtual QString writeRefusal(const QString& base, qint64 size) const = 0;
};

StoreFiles& localStoreFiles();

} // namespace quarn::platform
