#include "ui/main_window/file_drop.h"

#include "core/table_text.h"
#include "platform/files/files.h"
#include "ui/main_window/file_list_sources.h"
#include "util/deferred.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace quarn::ui {

namespace {

std::optional<QString> foundFile(const platform::Files& files, const QString& folder, const QString& name)
{
    return files.findFile(folder, name);
}

// Whether the file is there as an ordinary file, asked on a thread of its own: a folder
// that does not answer counts as one without it.
bool isOrdinaryFile(
    const std::shared_ptr<const platform::Files>& files, const QString& folder, const QString& name)
{
    const std::optional<std::optional<QString>> found
        = platform::Deferred<std::optional<QString>>::start(files, &foundFile, folder, name)
              .wait(files->readBound());
    return found && *found;
}

} // namespace

std::optional<DroppedFile> droppedFileOf(
    const QMimeData& data, const std::shared_ptr<const platform::Files>& files)
{
    if (!data.hasUrls() || data.urls().size() != 1)
        return std::nullopt;
    const QUrl url = data.urls().first(); // a copy: urls() gives a new list each time
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || slash == path.size() - 1)
        return std::nullopt;
    const QString name = path.mid(slash + 1);
    for (std::size_t i = 0; i < kFileLists.size(); ++i) {
        const QString suffix = tableText(kFileLists[i].pattern).mid(1); // "*.wad" gives ".wad"
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) {
            // The root keeps its separator: "/" and "C:\".
            const QString folder = QDir::toNativeSeparators(
                path.left(slash == 0 || path.at(slash - 1) == u':' ? slash + 1 : slash));
            if (!isOrdinaryFile(files, folder, name))
                return std::nullopt;
            return DroppedFile { i, folder, name };
        }
    }
    return std::nullopt;
}

} // namespace quarn::ui
