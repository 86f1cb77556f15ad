/*
 * Keeps file names per folder in memory and answers lookups and pattern listings from them,
 * recording each request. The public methods take m_mutex, and the private check for failure
 * relies on their holding it. Folder texts must match exactly, while file names are also found
 * regardless of case.
 */
#include "support/fake_files.h"

#include <algorithm>

namespace quarn::test {
namespace {

// Whether name matches pattern, in which "*" stands for any run of characters and "?" for
// one, regardless of case. The calls come from the window's reading threads, which must
// keep clear of QRegularExpression: a match there leaves a thread_local behind whose
// destructor, in a MinGW build, reads storage already freed when the thread ends.
bool matchesWildcards(QStringView pattern, QStringView name)
{
    // starAt is the position of the last star met, or -1 before the first; resumeAt is where in
    // name the text after that star is currently being tried.
    qsizetype p = 0, n = 0, starAt = -1, resumeAt = 0;
    while (n < name.size()) {
        // Tested before the plain comparison, or a "*" in the name itself would use up the star as
        // an ordinary character.
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size()
            && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // A mismatch after a star makes the star take one more character and tries the rest
            // again. For "*.ini" and "a.i.ini", matching from the first dot fails at the second,
            // and the star grows until it covers "a.i".
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" matches "a"; anything else left in the pattern
    // is a mismatch.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

void FakeFiles::addFile(const QString& folder, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_files[folder] << name;
}

void FakeFiles::removeFile(const QString& folder, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    // Removes each copy of the name, since addFile appends without looking for duplicates.
    m_files[folder].removeAll(name);
}

void FakeFiles::setFiles(const QString& folder, const QStringList& names)
{
    const std::lock_guard lock(m_mutex);
    m_files[folder] = names;
}

void FakeFiles::setFailing(bool failing)
{
    const std::lock_guard lock(m_mutex);
    m_failing = failing;
}

void FakeFiles::setFolderFailing(const QString& folder, bool failing)
{
    const std::lock_guard lock(m_mutex);
    if (failing)
        m_failingFolders.insert(folder);
    else
        m_failingFolders.remove(folder);
}

void FakeFiles::setCurrentFolder(const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    m_currentFolder = folder;
}

std::vector<FakeFiles::FindCall> FakeFiles::findCalls() const
{
    const std::lock_guard lock(m_mutex);
    return m_findCalls;
}

QStringList FakeFiles::listedFolders() const
{
    const std::lock_guard lock(m_mutex);
    return m_listedFolders;
}

std::optional<QString> FakeFiles::findFile(const QString& folder, const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    m_findCalls.push_back({ folder, name });
    if (fails(folder))
        return std::nullopt;
    const QStringList names = m_files.value(folder);
    // An exact match comes first, so with "A.txt" and "a.txt" both present each can be found.
    // Otherwise the first name equal but for case is returned, in its stored spelling.
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        found = std::find_if(names.begin(), names.end(),
            [&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    if (found == names.end())
        return std::nullopt;
    if (folder.isEmpty())
        return *found;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return QString(folder + *found);
    return QString(folder + u'/' + *found);
}

std::optional<QStringList> FakeFiles::listFiles(const QString& folder, const QString& pattern) const
{
    const std::lock_guard lock(m_mutex);
    m_listedFolders << folder;
    // Failure gives nullopt, whereas a folder with no matching files gives an empty list.
    if (fails(folder))
        return std::nullopt;
    QStringList names;
    for (const QString& name : m_files.value(folder))
        if (matchesWildcards(pattern, name))
            names << name;
    // Names that differ only in case are ordered by plain comparison, so "b", "a", "A" come out as
    // "A", "a", "b" whatever order they were added in.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString FakeFiles::currentFolder() const
{
    const std::lock_guard lock(m_mutex);
    return m_currentFolder;
}

// Call with m_mutex held. The general switch leaves the set of failing folders alone, so those
// still fail once it is turned off.
bool FakeFiles::fails(const QString& folder) const { return m_failing || m_failingFolders.contains(folder); }

} // namespace quarn::test
