#pragma once

// What the stand-in engines of the process tests leave beside themselves: args.txt holds
// each argument they were given, each ended by a NUL.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

using namespace Qt::StringLiterals;

namespace quarn::test {

// Whether a file that a started program writes is there within boundMilliseconds.
inline bool waitForFile(const QString& path, qint64 boundMilliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > boundMilliseconds)
            return false;
        QThread::msleep(10);
    }
    return true;
}

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList recordedArguments(const QString& folder)
{
    QStringList arguments;
    for (const QByteArray& argument : contentOf(folder + u"/args.txt"_s).split('\0'))
        arguments << QString::fromUtf8(argument);
    arguments.removeLast(); // after the last terminator
    return arguments;
}

} // namespace quarn::test
