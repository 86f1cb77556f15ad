#include "platform/files/current_folder.h"
#include "platform/files/file_paths.h"
#include "platform/files/files.h"
#include "platform/folder_read_bound.h"
#include "util/file_names.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn::platform {

namespace {

// One directory's entries, read once with the type the directory itself records; only
// links and entries of unknown type cost a stat. Names are handed on as the folder gives
// them, in UTF-8, which is what Qt takes file names on Unix to be; a name that is not
// valid UTF-8 is passed over, as no QString can name that file again.
class DirectoryReader final {
public:
    explicit DirectoryReader(const QString& folder)
        : m_dir(opendir(folder.isEmpty() ? "." : QFile::encodeName(folder).constData()))
    {
    }
    ~DirectoryReader()
    {
        if (m_dir)
            closedir(m_dir);
    }
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    bool isOpen() const { return m_dir != nullptr; }

    // Calls take(name) for every not hidden ordinary file or link to one whose name
    // accept(name) allows; false when the folder could not be read to its end.
    template <typename Accept, typename Take> bool forEachFile(Accept accept, Take take)
    {
        const int fd = dirfd(m_dir);
        for (;;) {
            errno = 0;
            // readdir() is unsafe only on a stream that two threads share, and readdir_r() is deprecated.
            // NOLINTNEXTLINE(concurrency-mt-unsafe): the stream is this thread's alone
            const dirent* entry = readdir(m_dir);
            if (!entry)
                return errno == 0;
            if (entry->d_name[0] == '.')
                continue;
            const unsigned char type = entry->d_type;
            if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
                continue;
            const std::string_view name(entry->d_name);
            if (!accept(name) || !isLosslessName(name))
                continue;
            if (type != DT_REG) {
                struct stat target;
                if (fstatat(fd, entry->d_name, &target, 0) != 0 || !S_ISREG(target.st_mode))
                    continue;
            }
            take(name);
        }
    }

private:
    DIR* m_dir;
};

bool isOrdinaryFile(const QString& path)
{
    struct stat target;
    return stat(QFile::encodeName(path).constData(), &target) == 0 && S_ISREG(target.st_mode);
}

class LocalFiles final : public Files {
public:
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        return findFiles(folder, { name }).front();
    }

    std::vector<std::optional<QString>> findFiles(
        const QString& folder, const QStringList& names) const override
    {
        std::vector<std::optional<QString>> found(std::size_t(names.size()));
        // The names that are not ordinary files as written, folded, by their place in names.
        std::vector<std::pair<std::string, std::size_t>> wanted;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const QString& name = names[qsizetype(i)];
            if (name.isEmpty() || isHiddenName(name))
                continue;
            if (isOrdinaryFile(pathIn(folder, name))) {
                found[i] = pathIn(folder, name);
                continue;
            }
            const QByteArray bytes = QFile::encodeName(name);
            wanted.emplace_back(foldedName({ bytes.constData(), std::size_t(bytes.size()) }), i);
        }
        if (wanted.empty())
            return found;
        // Look for each in another case, and of several take the one a listing shows first.
        DirectoryReader reader(folder);
        if (!reader.isOpen())
            return found;
        std::vector<SortedFileNames> candidates(wanted.size());
        const auto each = [&wanted](std::string_view entry, auto&& act) {
            const std::string folded = foldedName(entry);
            bool any = false;
            for (std::size_t w = 0; w < wanted.size(); ++w)
                if (wanted[w].first == folded) {
                    act(w);
                    any = true;
                }
            return any;
        };
        if (!reader.forEachFile([&each](std::string_view entry) { return each(entry, [](std::size_t) {}); },
                [&](std::string_view entry) {
                    each(entry, [&](std::size_t w) { candidates[w].add(entry); });
                }))
            return found;
        for (std::size_t w = 0; w < wanted.size(); ++w)
            if (!candidates[w].isEmpty())
                found[wanted[w].second] = pathIn(folder, candidates[w].take().first());
        return found;
    }

    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        DirectoryReader reader(folder);
        if (!reader.isOpen())
            return std::nullopt;
        const NamePattern match(pattern);
        SortedFileNames names;
        if (!reader.forEachFile([&match](std::string_view name) { return match.matches(name); },
                [&names](std::string_view name) { names.add(name); }))
            return std::nullopt;
        return names.take();
    }

    QString currentFolder() const override { return currentFolderPath(); }
    std::chrono::milliseconds readBound() const override { return kFolderReadBound; }
};

} // namespace

Files& localFiles()
{
    static LocalFiles files;
    return files;
}

} // namespace quarn::platform
