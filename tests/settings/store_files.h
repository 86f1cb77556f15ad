#pragma once

// File helpers of the settings tests: raw bytes, the files of a folder, and what an INI
// file holds as another process would see it.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print times in its failure messages.
inline void PrintTo(const QDateTime& time, std::ostream* os)
{
    *os << time.toString(Qt::ISODateWithMs).toStdString();
}

namespace quarn::settings::testing {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones included, sorted by name.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The [Startup] section of an INI file, key as spelled in the file and value as text.
// QSettings caches what it has read per path within a process, so the file is read from a
// copy under a name never used before: the answer is what is on the disk now.
inline QMap<QString, QString> storedSection(const QString& iniFile)
{
    static QTemporaryDir copies;
    const QString copy
        = copies.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
    QFile::copy(iniFile, copy);
    QSettings settings(copy, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Startup"));
    QMap<QString, QString> section;
    for (const QString& key : settings.childKeys())
        section.insert(key, settings.value(key).toString());
    return section;
}

} // namespace quarn::settings::testing
