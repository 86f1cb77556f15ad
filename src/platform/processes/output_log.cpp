#include "platform/processes/output_log.h"

#include "platform/processes/processes.h"
#include "platform/program/standard_streams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace quarn::platform {

namespace {

constexpr auto kCutMark = "[... the start of this output was cut ...]\n";

// The output files this launcher has begun: a start's file has moved on once for each
// start begun after it.
std::atomic<quint64> g_begunStarts { 0 };

std::filesystem::path pathOf(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// Whether anything has this name, a dangling link included.
bool present(const QString& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(pathOf(path), error));
}

// Renames the name itself, whatever it is: a link is moved, not the file it points to.
bool moveName(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(pathOf(from), pathOf(to), error);
    return !error;
}

// Moves from to to, keeping of a long file its last whole lines.
void moveCut(const QString& from, const QString& to)
{
    QFile source(from);
    if (QFileInfo(from).isSymLink() || source.size() <= kKeptOutputBytes
        || !source.open(QIODevice::ReadOnly)) {
        moveName(from, to);
        return;
    }
    source.seek(source.size() - kKeptOutputBytes);
    QByteArray tail = source.readAll();
    source.close();
    const qsizetype lineStart = tail.indexOf('\n');
    tail.remove(0, lineStart < 0 ? 0 : lineStart + 1);
    QFile target(to);
    if (target.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner)) {
        target.write(kCutMark);
        target.write(tail);
        target.close();
    }
    QFile::remove(from);
}

} // namespace

QString earlierOutputFile(const QString& path, int n)
{
    return n == 0 ? path : path + u'.' + QString::number(n);
}

OutputBegun beginOutputFile(const QString& path, const QByteArray& header)
{
    if (path.isEmpty())
        return {};
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return { false,
            QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)) };
    OutputBegun begun { false, {}, g_begunStarts++ };
    QFile::remove(earlierOutputFile(path, kKeptEarlierStarts));
    for (int n = kKeptEarlierStarts - 1; n >= 1; --n)
        if (present(earlierOutputFile(path, n)))
            moveCut(earlierOutputFile(path, n), earlierOutputFile(path, n + 1));
    // Whole: a program of that start may still be writing to it, and goes on doing so.
    if (present(path) && !moveName(path, earlierOutputFile(path, 1)))
        QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        begun.error = file.errorString();
        return begun;
    }
    if (file.write(header) != header.size()) {
        begun.error = file.errorString();
        return begun;
    }
    begun.made = true;
    return begun;
}

QString outputFileOf(const QString& path, const OutputBegun& begun)
{
    if (!begun.made)
        return {};
    const quint64 later = g_begunStarts - begun.start - 1;
    return later > quint64(kKeptEarlierStarts) ? QString() : earlierOutputFile(path, int(later));
}

OutputBegun prepareOutputOf(const ProgramStart& start)
{
    OutputBegun begun = beginOutputFile(start.outputFile, start.outputHeader);
    if (begun && !start.terminalNotice.isEmpty())
        tellTerminal(start.terminalNotice);
    return begun;
}

} // namespace quarn::platform

namespace quarn::platform {

std::function<void(const ProgramEnd&)> namingOutput(
    const ProgramStart& start, const OutputBegun& begun, std::function<void(const ProgramEnd&)> ended)
{
    return [path = start.outputFile, begun, ended = std::move(ended)](const ProgramEnd& end) {
        ProgramEnd named = end;
        named.outputFile = outputFileOf(path, begun);
        named.outputError = begun.error;
        ended(named);
    };
}

} // namespace quarn::platform
