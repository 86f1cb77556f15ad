#pragma once

// What the stand-in engines of the process tests leave beside themselves: args.txt holds
// each argument they were given, each ended by a NUL.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quarn::test {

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
