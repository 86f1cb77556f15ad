/*
 * Answers account questions from the process environment and from the password entry of the real
 * user id, through one shared object without state of its own.
 */
#include "platform/program/user_account.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace quarn::platform {

namespace {

class LocalUserAccount final : public UserAccount {
public:
    std::optional<QByteArray> variable(const char* name) const override
    {
        // qgetenv gives an empty array for an unset variable as well as an empty one, so the two
        // are told apart here.
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qgetenv(name);
    }

    std::optional<QByteArray> databaseHome() const override
    {
        const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 1024);
        for (;;) {
            passwd entry;
            passwd* found = nullptr;
            const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
            // ERANGE means the entry did not fit. Doubling from 1024 reaches the 1 MiB bound after
            // ten rounds, and a further ERANGE then ends as nullopt.
            if (error == ERANGE && buffer.size() < (std::size_t(1) << 20)) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            if (error != 0 || !found || !found->pw_dir)
                return std::nullopt;
            // pw_dir points into buffer, so the name is copied before buffer goes.
            return QByteArray(found->pw_dir);
        }
    }
};

} // namespace

const UserAccount& localUserAccount()
{
    static const LocalUserAccount account;
    return account;
}

} // namespace quarn::platform
