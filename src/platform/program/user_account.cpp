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

// The folder an XDG variable names, else the one below the home folder.
QString xdgFolder(const UserAccount& account, const char* variable, const QString& belowHome)
{
    const std::optional<QByteArray> named = account.variable(variable);
    if (named && named->startsWith('/'))
        return lossless(*named) ? QFile::decodeName(*named) : QString();
    const std::optional<QByteArray> home = homeOf(account);
    if (!home || !lossless(*home))
        return {};
    const QString folder = QDir::cleanPath(QFile::decodeName(*home));
    return (folder.endsWith(u'/') ? folder : folder + u'/') + belowHome;
}

} // namespace

QString configFolder(const UserAccount& account)
{
    return xdgFolder(account, "XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString stateFolder(const UserAccount& account)
{
    return xdgFolder(account, "XDG_STATE_HOME", QStringLiteral(".local/state"));
}

} // namespace quarn::platform
