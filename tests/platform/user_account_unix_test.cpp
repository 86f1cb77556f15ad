// The account's home as the password database gives it, which the store falls back on
// where HOME is not set.

#include "platform/program/user_account.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quarn::platform {
namespace {

TEST(LocalUserAccount, TheDatabaseHomeIsTheOneGetentGives)
{
    QProcess getent;
    getent.start(QStringLiteral("getent"), { QStringLiteral("passwd"), QString::number(::getuid()) });
    if (!getent.waitForFinished(30000) || getent.exitCode() != 0)
        GTEST_SKIP() << "getent knows no entry for this account";
    const QList<QByteArray> fields = getent.readAllStandardOutput().trimmed().split(':');
    ASSERT_GE(fields.size(), 6);
    EXPECT_EQ(localUserAccount().databaseHome(), fields.at(5));
}

} // namespace
} // namespace quarn::platform
