#pragma once

// The file that started programs write their output to. Each start gets a fresh one; the
// files of the starts before it stay beside it, FILE.1 the latest, so that one start's
// lines never mix with another's and an earlier failure can still be read.

#include <QByteArray>
#include <QString>

namespace quarn::platform {

inline constexpr int kKeptEarlierStarts = 4;
// A file of an earlier start is cut to its last bytes when it moves from FILE.1 on: by then
// its program has most likely ended, while the one of FILE.1 may still be writing to it.
inline constexpr qint64 kKeptOutputBytes = qint64(1) << 20;

// Moves the earlier starts' files along (the oldest goes) and makes FILE anew, readable by
// its owner alone, with header as its first bytes. false when the folder or the file
// cannot be made.
bool beginOutputFile(const QString& path, const QByteArray& header);

struct ProgramStart;

// Makes the output file of a start that names one and, when the launcher's standard error
// is a terminal, says there where the output goes. false when the start has no output
// file or it cannot be made: the program then writes where the launcher does.
bool prepareOutputOf(const ProgramStart& start);

// FILE.n, the file of the nth start before the latest; n = 0 is FILE itself.
QString earlierOutputFile(const QString& path, int n);

} // namespace quarn::platform
