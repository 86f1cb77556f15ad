#include "platform/processes/output_log.h"

#include "platform/processes/processes.h"
#include "platform/program/standard_streams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarn::platform {

namespace {

constexpr auto kCutMark = "[... the start of this output was cut ...]\n";

// Moves from to to, keeping of a long file its last whole lines.
void moveCut(const QString& from, const QString& to)
{
    QFile source(from);
    if (source.size() <= kKeptOutputBytes || !source.open(QIODevice::ReadOnly)) {
        QFile::rename(from, to);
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

bool beginOutputFile(const QString& path, const QByteArray& header)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile::remove(earlierOutputFile(path, kKeptEarlierStarts));
    for (int n = kKeptEarlierStarts - 1; n >= 1; --n)
        if (QFile::exists(earlierOutputFile(path, n)))
            moveCut(earlierOutputFile(path, n), earlierOutputFile(path, n + 1));
    // Whole: a program of that start may still be writing to it, and goes on doing so.
    if (QFile::exists(path) && !QFile::rename(path, earlierOutputFile(path, 1)))
        QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    return file.write(header) == header.size();
}

bool prepareOutputOf(const ProgramStart& start)
{
    if (start.outputFile.isEmpty() || !beginOutputFile(start.outputFile, start.outputHeader))
        return false;
    if (!start.terminalNotice.isEmpty())
        tellTerminal(start.terminalNotice);
    return true;
}

} // namespace quarn::platform
