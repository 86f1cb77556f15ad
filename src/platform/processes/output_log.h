#pragma once

// The file that started programs write their output to. Each start gets a fresh one; the
// files of the starts before it stay beside it, FILE.1 the latest, so that one start's
// lines never mix with another's and an earlier failure can still be read.

#include <QByteArray>
#include <QString>

#include <functional>

namespace quarn::platform {

inline constexpr int kKeptEarlierStarts = 4;
// A file of an earlier start is cut to its last bytes when it moves from FILE.1 on: by then
// its program has most likely ended, while the one of FILE.1 may still be writing to it.
inline constexpr qint64 kKeptOutputBytes = qint64(1) << 20;

// Whether a start's output file was made, and why not.
struct OutputBegun {
    bool made = false;
    QString error {}; // in the system's words; empty when made or when no file was asked for
    // The starts this launcher had begun before this one: what outputFileOf counts from.
    quint64 start = 0;
    explicit operator bool() const { return made; }
};

// Moves the earlier starts' files along (the oldest goes) and makes FILE anew, readable by
// its owner alone, with header as its first bytes. Anything planted under one of the names
// (a link, dangling or not, a folder) is moved along like a file, never followed.
OutputBegun beginOutputFile(const QString& path, const QByteArray& header);

// The file that holds, now, the output of the start that begun gave: FILE while no later
// start of this launcher has begun, FILE.n after n of them; empty once it has gone.
QString outputFileOf(const QString& path, const OutputBegun& begun);

struct ProgramStart;
struct ProgramEnd;

// Makes the output file of a start that names one and, when the launcher's standard error
// is a terminal, says there where the output goes. Not made when the start has no output
// file or it cannot be made: the program then writes where the launcher does.
OutputBegun prepareOutputOf(const ProgramStart& start);

// ended, told which file holds the start's output when it ends, or why it has none.
std::function<void(const ProgramEnd&)> namingOutput(
    const ProgramStart& start, const OutputBegun& begun, std::function<void(const ProgramEnd&)> ended);

// FILE.n, the file of the nth start before the latest; n = 0 is FILE itself.
QString earlierOutputFile(const QString& path, int n);

} // namespace quarn::platform
