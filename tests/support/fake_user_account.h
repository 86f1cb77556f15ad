/*
 * Answers lookups with copies of what the chainable setters stored earlier; whatever was never set
 * comes back as nullopt.
 */
#pragma once

// An account whose environment and password database entry a test makes up.

#include "platform/program/user_account.h"

#include <QMap>

#include <string>

namespace quarn::test {

class FakeUserAccount final : public platform::UserAccount {
public:
    FakeUserAccount& set(const char* name, const QByteArray& value)
    {
        m_variables.insert(std::string(name), value);
        return *this;
    }
    FakeUserAccount& setDatabaseHome(std::optional<QByteArray> home)
    {
        m_databaseHome = std::move(home);
        return *this;
    }

    std::optional<QByteArray> variable(const char* name) const override
    {
        const auto found = m_variables.constFind(std::string(name));
        // A variable set to an empty value is still found, so it stays distinct from an unset one.
        if (found == m_variables.cend())
            return std::nullopt;
        return *found;
    }
    std::optional<QByteArray> databaseHome() const override { return m_databaseHome; }

private:
    // Keyed by std::string so that names compare by their characters, not by the caller's pointer.
    QMap<std::string, QByteArray> m_variables;
    std::optional<QByteArray> m_databaseHome;
};

} // namespace quarn::test
