/*
 * Matches file names against a list pattern and puts them in a fixed order, both regardless of
 * case. firstCaseInsensitiveMatch() orders its hits with sortFileNames(), so its choice does not
 * depend on the order of the candidates.
 */
#include "platform/file_names.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quarn::platform {

namespace {
bool hasWildcard(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'*' || c == u'?' || c == u'['; });
}
} // namespace

NamePattern::NamePattern(const QString& pattern)
{
    // "*.wad" keeps the suffix ".wad", while "*.w?d" has a second wildcard and needs the
    // expression.
    if (pattern.startsWith(u'*') && !hasWildcard(QStringView(pattern).mid(1))) {
        m_suffix = pattern.mid(1);
        return;
    }
    m_expression = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
        QRegularExpression::CaseInsensitiveOption);
}

bool NamePattern::matches(QStringView name) const
{
    if (m_suffix)
        return name.endsWith(*m_suffix, Qt::CaseInsensitive);
    return m_expression.match(name).hasMatch();
}

void sortFileNames(QStringList& names)
{
    // Fold each name once instead of folding both sides of every comparison.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString& name : names) {
        QString folded = name.toCaseFolded();
        keyed.emplace_back(std::move(folded), std::move(name));
    }
    // Pairs compare by folded name first and by the original on a tie: "b", "a", "A" become "A",
    // "a", "b".
    std::sort(keyed.begin(), keyed.end());
    // The strings were moved out above, so the list is refilled from the pairs.
    names.clear();
    names.reserve(qsizetype(keyed.size()));
    for (auto& entry : keyed)
        names.append(std::move(entry.second));
}

std::optional<QString> firstCaseInsensitiveMatch(const QStringList& candidates, const QString& name)
{
    QStringList matching;
    for (const QString& candidate : candidates)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            matching << candidate;
    if (matching.isEmpty())
        return std::nullopt;
    sortFileNames(matching);
    return matching.first();
}

} // namespace quarn::platform
