#include "platform/program/user_account.h"
#include "util/file_names.h"

#include <QDir>
#include <QFile>

namespace quarn::platform {

namespace {

bool lossless(const QByteArray& bytes)
{
    return isLosslessName(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Only an absolute home folder: a relative one would name another folder from every
// folder the launcher is started in, and so another store.
std::optional<QByteArray> homeOf(const UserAccount& account)
{
    std::optional<QByteArray> home = account.variable("HOME");
    if (home && home->startsWith('/'))
        return home;
    std::optional<QByteArray> databaseHome = account.databaseHome();
    if (databaseHome && databaseHome->startsWith('/'))
        return databaseHome;
    return std::nullopt;
}

} // namespace

QString configFolder(const UserAccount& account)
{
    const std::optional<QByteArray> configHome = account.variable("XDG_CONFIG_HOME");
    if (configHome && configHome->startsWith('/'))
        return lossless(*configHome) ? QFile::decodeName(*configHome) : QString();
    const std::optional<QByteArray> home = homeOf(account);
    if (!home || !lossless(*home))
        return {};
    const QString folder = QDir::cleanPath(QFile::decodeName(*home));
    return (folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral(".config");
}

} // namespace quarn::platform
