// The account's configuration folder, from the environment and the password database.

#include "platform/program/user_account.h"
#include "support/fake_user_account.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace quarn::platform {
namespace {

// Each source can be unset, empty or filled, and the rows tell these apart. The sources are bytes,
// not QString, because some rows hold text that is not valid UTF-8.
struct Account {
    const char* name;
    std::optional<QByteArray> configHome; // XDG_CONFIG_HOME; nullopt: unset
    std::optional<QByteArray> home;       // HOME; nullopt: unset
    std::optional<QByteArray> databaseHome;
    // A null QString equals an empty one in Qt, so the rows with QString() expect exactly "no
    // folder".
    QString folder; // the configuration folder; "" for none
};

// GoogleTest finds this by its name and prints the row's name in place of its raw bytes.
void PrintTo(const Account& account, std::ostream* out) { *out << account.name; }

// The rows fix an order: an absolute XDG_CONFIG_HOME is taken as it stands, then HOME with
// "/.config" added, then the database's home with the same ending. Empty and relative values are
// passed over, but an absolute one that is not UTF-8 ends the search with no folder: "/cfg\xff"
// gives none although HOME is "/home/ann". A home ending in a slash gets no second one, so "/"
// gives "/.config".
const Account kAccounts[] = {
    { "ConfigHomeSet", "/cfg/here", "/home/ann", "/home/db", QStringLiteral("/cfg/here") },
    { "ConfigHomeRelativeIsIgnored", "cfg", "/home/ann", "/home/db", QStringLiteral("/home/ann/.config") },
    { "ConfigHomeEmptyIsIgnored", "", "/home/ann", "/home/db", QStringLiteral("/home/ann/.config") },
    { "HomeSet", std::nullopt, "/home/ann", "/home/db", QStringLiteral("/home/ann/.config") },
    { "HomeWithTrailingSlash", std::nullopt, "/home/ann/", std::nullopt,
        QStringLiteral("/home/ann/.config") },
    { "HomeUnsetTakesTheDatabases", std::nullopt, std::nullopt, "/home/db",
        QStringLiteral("/home/db/.config") },
    { "HomeEmptyTakesTheDatabases", std::nullopt, "", "/home/db", QStringLiteral("/home/db/.config") },
    { "HomeIsTheRoot", std::nullopt, "/", "/home/db", QStringLiteral("/.config") },
    // A relative HOME names a different folder from every folder the launcher is started
    // in, so each game folder would get a store of its own.
    { "HomeRelativeTakesTheDatabases", std::nullopt, "ann", "/home/db", QStringLiteral("/home/db/.config") },
    { "HomeDotTakesTheDatabases", std::nullopt, ".", "/home/db", QStringLiteral("/home/db/.config") },
    { "HomeRelativeAndNoDatabaseEntry", std::nullopt, "home/ann", std::nullopt, QString() },
    { "DatabaseHomeRelative", std::nullopt, std::nullopt, "ann", QString() },
    { "DatabaseHomeIsTheRoot", std::nullopt, std::nullopt, "/", QStringLiteral("/.config") },
    { "NoHomeAndNoDatabaseEntry", std::nullopt, std::nullopt, std::nullopt, QString() },
    { "NoHomeAndAnEmptyDatabaseHome", std::nullopt, "", "", QString() },
    { "ConfigHomeNotUtf8", "/cfg\xff", "/home/ann", "/home/db", QString() },
    { "HomeNotUtf8", std::nullopt, "/home/\xfe", "/home/db", QString() },
    { "DatabaseHomeNotUtf8", std::nullopt, std::nullopt, "/home/\xc3(", QString() },
};

class ConfigFolder : public ::testing::TestWithParam<Account> { };

TEST_P(ConfigFolder, ComesFromTheEnvironmentAndElseThePasswordDatabase)
{
    const Account& given = GetParam();
    test::FakeUserAccount account;
    // Only a value the row holds is set, so nullopt leaves the variable out while "" sets it to an
    // empty text; both cases have rows of their own.
    if (given.configHome)
        account.set("XDG_CONFIG_HOME", *given.configHome);
    if (given.home)
        account.set("HOME", *given.home);
    // Handed over as an optional, since nullopt is a case here too: an account without a home in
    // the database.
    account.setDatabaseHome(given.databaseHome);
    EXPECT_EQ(configFolder(account), given.folder);
}

// The row names become part of the test names, so they must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Accounts, ConfigFolder, ::testing::ValuesIn(kAccounts),
    [](const ::testing::TestParamInfo<Account>& info) { return std::string(info.param.name); });

// The state folder, where the engine's log is kept, follows the same rules under its own
// variable, and never takes the configuration folder's.
struct StateAccount {
    const char* name;
    std::optional<QByteArray> stateHome; // XDG_STATE_HOME; nullopt: unset
    std::optional<QByteArray> home;
    QString folder;
};

void PrintTo(const StateAccount& account, std::ostream* out) { *out << account.name; }

// The fallback below HOME is "/.local/state" here. As with the configuration folder, a relative
// variable is passed over, while one that is not UTF-8 gives no folder even with a good HOME.
const StateAccount kStateAccounts[] = {
    { "StateHomeSet", "/var/state/ann", "/home/ann", QStringLiteral("/var/state/ann") },
    { "StateHomeRelativeIsIgnored", "state", "/home/ann", QStringLiteral("/home/ann/.local/state") },
    { "StateHomeUnset", std::nullopt, "/home/ann", QStringLiteral("/home/ann/.local/state") },
    { "HomeWithTrailingSlash", std::nullopt, "/home/ann/", QStringLiteral("/home/ann/.local/state") },
    { "NoHome", std::nullopt, std::nullopt, QString() },
    { "StateHomeNotUtf8", "/st\xff", "/home/ann", QString() },
};

class StateFolder : public ::testing::TestWithParam<StateAccount> { };

TEST_P(StateFolder, ComesFromItsOwnVariableAndElseTheHomeFolder)
{
    const StateAccount& given = GetParam();
    test::FakeUserAccount account;
    // Set for every row though no row expects it: a lookup that read the configuration variable by
    // mistake would give "/cfg/here" and fail.
    account.set("XDG_CONFIG_HOME", "/cfg/here");
    if (given.stateHome)
        account.set("XDG_STATE_HOME", *given.stateHome);
    if (given.home)
        account.set("HOME", *given.home);
    // With no home in the database either, the row without HOME has nothing left to fall back on
    // and must give an empty folder.
    account.setDatabaseHome(std::nullopt);
    EXPECT_EQ(stateFolder(account), given.folder);
}

INSTANTIATE_TEST_SUITE_P(Accounts, StateFolder, ::testing::ValuesIn(kStateAccounts),
    [](const ::testing::TestParamInfo<StateAccount>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::platform
