/*
 * Narrows a drop down step by step, from a single URL to a local path to a file name, and gives it
 * to the first file list whose suffix ends that name.
 */
#include "ui/main_window/file_drop.h"

#include "core/table_text.h"
#include "ui/main_window/file_list_sources.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace quarn::ui {

std::optional<DroppedFile> droppedFileOf(const QMimeData& data)
{
    if (!data.hasUrls() || data.urls().size() != 1)
        return std::nullopt;
    const QUrl url = data.urls().first(); // a copy: urls() gives a new list each time
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    // In "/maps/a.wad" slash is 5: the name starts at 6 and the folder is the first five
    // characters, "/maps".
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || slash == path.size() - 1)
        return std::nullopt;
    const QString name = path.mid(slash + 1);
    for (std::size_t i = 0; i < kFileLists.size(); ++i) {
        const QString suffix = tableText(kFileLists[i].pattern).mid(1); // "*.wad" gives ".wad"
        // The length test refuses a name that is nothing but the suffix, such as ".wad".
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) {
            // The root keeps its separator: "/" and "C:\".
            const QString folder = path.left(slash == 0 || path.at(slash - 1) == u':' ? slash + 1 : slash);
            return DroppedFile { i, QDir::toNativeSeparators(folder), name };
        }
    }
    return std::nullopt;
}

} // namespace quarn::ui
