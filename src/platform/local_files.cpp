#include "platform/file_names.h"
#include "platform/files.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <QFileInfo>

#include <qt_windows.h>
#else
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#endif

namespace quarn::platform {

namespace {

#ifdef Q_OS_WIN
inline constexpr QChar kSeparator = u'\\';
#else
inline constexpr QChar kSeparator = u'/';
#endif

// A folder text is used as the caller wrote it: no clean-up, so "/" stays the root and a
// doubled separator stays doubled. Only a missing separator before the name is supplied.
QString joined(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + kSeparator + name;
}

QString pathIn(const QString& folder, const QString& name) { return folder.isEmpty() ? name : joined(folder, name); }

bool isHiddenName(const QString& name) { return name.startsWith(u'.'); }

#ifdef Q_OS_WIN

bool isOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isHidden())
        return false;
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

class LocalFiles final : public Files {
public:
    // The file system does not tell letter case apart, so the given name is the name found.
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        const QString path = pathIn(folder, name);
        if (isHiddenName(name) || !isOrdinaryFile(path))
            return std::nullopt;
        return path;
    }

    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        if (!dir.exists())
            return std::nullopt;
        const NamePattern match(pattern);
        QStringList names;
        for (const QString& name : dir.entryList(QDir::Files, QDir::NoSort))
            if (!isHiddenName(name) && match.matches(name) && isOrdinaryFile(pathIn(folder, name)))
                names << name;
        sortFileNames(names);
        return names;
    }

    QString currentFolder() const override { return QDir::currentPath(); }
};

#else

// One directory's entries, read once with the type the directory itself records; only
// links and entries of unknown type cost a stat.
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
    template <typename Accept, typename Take>
    bool forEachFile(Accept accept, Take take)
    {
        const int fd = dirfd(m_dir);
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(m_dir);
            if (!entry)
                return errno == 0;
            if (entry->d_name[0] == '.')
                continue;
            const unsigned char type = entry->d_type;
            if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
                continue;
            const QString name = QFile::decodeName(entry->d_name);
            if (!accept(name))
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
        if (name.isEmpty() || isHiddenName(name))
            return std::nullopt;
        if (isOrdinaryFile(pathIn(folder, name)))
            return pathIn(folder, name);
        // The exact name is not an ordinary file: look for the name in another case.
        DirectoryReader reader(folder);
        if (!reader.isOpen())
            return std::nullopt;
        QStringList candidates;
        const auto sameName = [&name](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; };
        if (!reader.forEachFile(sameName, [&candidates](const QString& entry) { candidates << entry; }))
            return std::nullopt;
        const std::optional<QString> found = firstCaseInsensitiveMatch(candidates, name);
        if (!found)
            return std::nullopt;
        return pathIn(folder, *found);
    }

    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        DirectoryReader reader(folder);
        if (!reader.isOpen())
            return std::nullopt;
        const NamePattern match(pattern);
        QStringList names;
        if (!reader.forEachFile([&match](const QString& name) { return match.matches(name); },
                [&names](const QString& name) { names << name; }))
            return std::nullopt;
        sortFileNames(names);
        return names;
    }

    QString currentFolder() const override { return QDir::currentPath(); }
};

#endif

} // namespace

Files& localFiles()
{
    static LocalFiles files;
    return files;
}

} // namespace quarn::platform
