#pragma once

// What the file listing does with names once it has read them from a folder, the same on
// every platform: the pattern match of a file list and the order it shows.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quarn::platform {

// A file list's name pattern such as "*.wad", matched regardless of case. The common
// "*" + suffix form is a plain suffix test, because a listing runs it once per file of a
// folder that may hold many thousands; any other wildcard pattern goes through a regular
// expression built once.
class NamePattern final {
public:
    explicit NamePattern(const QString& pattern);

    bool matches(QStringView name) const;

private:
    std::optional<QString> m_suffix; // set for "*" followed by a text without wildcards
    QRegularExpression m_expression;
};

// Sorts by name regardless of case; names that differ only in case follow each other in
// their case-sensitive order, so the order is total and a list position means the same
// file from run to run.
void sortFileNames(QStringList& names);

// The file name case-insensitively equal to name that sorts first, or nullopt when none is.
std::optional<QString> firstCaseInsensitiveMatch(const QStringList& candidates, const QString& name);

} // namespace quarn::platform
