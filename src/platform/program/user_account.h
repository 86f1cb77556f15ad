#pragma once

// Where the account that runs the program keeps its configuration: the environment, and
// the system's password database behind it. Tests hand in an account of their own.

#include <QByteArray>
#include <QString>

#include <optional>

namespace quarn::platform {

class UserAccount {
public:
    virtual ~UserAccount() = default;

    // The bytes of the environment variable; nullopt when it is not set.
    virtual std::optional<QByteArray> variable(const char* name) const = 0;

    // The home folder the password database gives this account; nullopt when it has no
    // entry for it.
    virtual std::optional<QByteArray> databaseHome() const = 0;
};

// The account that runs the program (Unix).
const UserAccount& localUserAccount();

// The account's configuration folder: $XDG_CONFIG_HOME when it names an absolute folder
// (a relative one is invalid and ignored, as the XDG rules ask), else .config in the home
// folder, which is $HOME or, when HOME is unset, empty or relative, the password database's
// (when that is absolute). "" when the account has no home at all, and when the folder's
// name is not valid UTF-8: such a name cannot travel as text, and its re-encoded name
// would be another folder.
QString configFolder(const UserAccount& account);

// The account's folder for state kept between runs (logs): $XDG_STATE_HOME when it names an
// absolute folder, else .local/state in the home folder, by the same rules.
QString stateFolder(const UserAccount& account);

} // namespace quarn::platform
