#pragma once

// The platform layer: what the launcher asks of the operating system, behind narrow
// interfaces so that tests can hand in a file system or a drive that fails. The local_*
// functions give the real implementations; nothing else in the program touches the
// file system or starts processes directly.

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace quarn::platform {

// File presence and listing.
class Files {
public:
    virtual ~Files() = default;

    // The path of an ordinary, not hidden file called name in folder ("" is the current
    // folder, and the path is then the bare found name). A link to an ordinary file
    // counts. Where the file system tells letter case apart the name matches regardless
    // of case, an exact match first. nullopt when there is no such file or the folder
    // cannot be read.
    virtual std::optional<QString> findFile(const QString& folder, const QString& name) const = 0;

    // What findFile gives for each of names, in order. The real file system reads the
    // folder at most once for all of them, however many lack an exact match: a folder of
    // a hundred thousand entries then costs one pass, not one per name.
    virtual std::vector<std::optional<QString>> findFiles(
        const QString& folder, const QStringList& names) const
    {
        std::vector<std::optional<QString>> found;
        found.reserve(std::size_t(names.size()));
        for (const QString& name : names)
            found.push_back(findFile(folder, name));
        return found;
    }

    // The names (without folder) of the ordinary, not hidden files of folder ("" is the
    // current folder) whose names match pattern, such as "*.wad", regardless of case,
    // sorted by name regardless of case so that a position means the same file from run
    // to run. nullopt when the folder cannot be listed.
    virtual std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const = 0;

    // The process's current folder as an absolute path; "." where that path cannot be
    // told as text (on Unix, a folder name that is not valid UTF-8).
    virtual QString currentFolder() const = 0;

    // How long a read through these services is waited for, counted from its start, before
    // the caller goes on without its answer: a folder on a share that does not answer (a
    // server that is off, a hung mount) then counts as one that cannot be read.
    virtual std::chrono::milliseconds readBound() const = 0;
};

Files& localFiles();

} // namespace quarn::platform
