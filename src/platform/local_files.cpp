#include "platform/files.h"

#include <QDir>

namespace quarn::platform {
namespace {

// Placeholder until the file layer lands.
class LocalFiles final : public Files {
public:
    std::optional<QString> findFile(const QString&, const QString&) const override { return std::nullopt; }
    std::optional<QStringList> listFiles(const QString&, const QString&) const override { return QStringList(); }
    QString currentFolder() const override { return QDir::currentPath(); }
};

} // namespace

Files& localFiles()
{
    static LocalFiles files;
    return files;
}

} // namespace quarn::platform
