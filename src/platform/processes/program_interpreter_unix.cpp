/*
 * Reads the first 64 KiB of a program file, takes from it the interpreter of a "#!" line or the
 * loader of an ELF header, and asks stat whether anything of that name is there. headOf supplies
 * the bytes, namedInterpreter chooses the kind, scriptInterpreter or loaderOf extracts the name,
 * and missingInterpreterOf looks it up. An empty head or an empty name ends as nullopt, so a file
 * that cannot be read gives no report.
 */
#include "platform/processes/program_interpreter_unix.h"

#include <QSysInfo>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarn::platform {

namespace {

// The kernel reads no more of a script's first line than this.
constexpr qsizetype kScriptLineMax = 256;
// A loader's name lies near the program headers at the start of the file.
constexpr qsizetype kHeaderMax = qsizetype(64) * 1024;

QByteArray headOf(const QByteArray& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when path is a FIFO, and O_NOCTTY keeps
    // a terminal from becoming the process's controlling one.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes(kHeaderMax, '\0');
    qsizetype length = 0;
    // One read may give fewer bytes than asked for, so reading goes on until the buffer is full or
    // nothing more comes.
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + length, std::size_t(bytes.size() - length));
        if (got <= 0)
            break;
        length += got;
    }
    ::close(fd);
    bytes.truncate(length);
    return bytes;
}

QByteArray scriptInterpreter(const QByteArray& head)
{
    QByteArray line = head.left(kScriptLineMax).mid(2);
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    // The blanks allowed after "#!" go first, or the search below would stop at once with an empty
    // name: "#! /bin/sh -e" gives "/bin/sh".
    line = line.trimmed();
    qsizetype blank = 0;
    while (blank < line.size() && line.at(blank) != ' ' && line.at(blank) != '\t')
        ++blank;
    return line.left(blank);
}

template <typename Header, typename ProgramHeader> QByteArray loaderOf(const QByteArray& head)
{
    if (head.size() < qsizetype(sizeof(Header)))
        return {};
    Header header;
    // Copied out because the bytes at an offset in head need not be aligned for the structure.
    std::memcpy(&header, head.constData(), sizeof header);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        // The step is the entry size the header states: with e_phoff 64 and e_phentsize 56, entry
        // 2 begins at 64 + 2 * 56 = 176.
        const quint64 at = quint64(header.e_phoff) + quint64(i) * header.e_phentsize;
        if (header.e_phentsize < sizeof(ProgramHeader) || at + sizeof(ProgramHeader) > quint64(head.size()))
            return {};
        ProgramHeader program;
        std::memcpy(&program, head.constData() + at, sizeof program);
        if (program.p_type != PT_INTERP)
            continue;
        if (program.p_offset + program.p_filesz > quint64(head.size()))
            return {};
        const QByteArray name(head.constData() + program.p_offset, qsizetype(program.p_filesz));
        // The segment holds the name with its terminating null, which must not become part of the
        // path.
        return name.left(name.indexOf('\0'));
    }
    return {};
}

std::optional<MissingInterpreter> namedInterpreter(const QByteArray& head)
{
    using Kind = MissingInterpreter::Kind;
    if (head.startsWith("#!"))
        return MissingInterpreter { Kind::Script, scriptInterpreter(head) };
    // Only a header of this system's own byte order can be the reason: another the system
    // refuses as a format it cannot run.
    if (head.size() <= EI_DATA || std::memcmp(head.constData(), ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    constexpr unsigned char ownOrder
        = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
    if (static_cast<unsigned char>(head.at(EI_DATA)) != ownOrder)
        return std::nullopt;
    switch (head.at(EI_CLASS)) {
    case ELFCLASS64:
        return MissingInterpreter { Kind::Loader, loaderOf<Elf64_Ehdr, Elf64_Phdr>(head) };
    case ELFCLASS32:
        return MissingInterpreter { Kind::Loader, loaderOf<Elf32_Ehdr, Elf32_Phdr>(head) };
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<MissingInterpreter> missingInterpreterOf(
    const QByteArray& path, const QByteArray& workingFolder)
{
    std::optional<MissingInterpreter> named = namedInterpreter(headOf(path));
    // The name is empty for a bare "#!" line and for a program without a PT_INTERP entry, such as
    // a statically linked one.
    if (!named || named->path.isEmpty())
        return std::nullopt;
    QByteArray found = named->path;
    if (!found.startsWith('/') && !workingFolder.isEmpty())
        found = QByteArray(workingFolder).append('/').append(named->path);
    struct stat status;
    // Only ENOENT counts as missing; after another error, such as a folder that may not be
    // searched, the file may well be there. stat follows links, so a link to nothing is missing
    // too.
    if (::stat(found.constData(), &status) == 0 || errno != ENOENT)
        return std::nullopt;
    return named;
}

} // namespace quarn::platform
