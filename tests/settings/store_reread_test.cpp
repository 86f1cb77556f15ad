#include "settings/settings_store.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quarn::settings {
namespace {

void writeWithTime(const QString& path, const QByteArray& bytes, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush()); // before the time is set, or the final write moves it again
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Another launcher may rewrite the store between two reads with the same size within the
// same millisecond; a store opened afterwards must see the new text, not a cached one.
TEST(StoreReread, SameSizeRewriteIsSeen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Velmarun.ini"));
    const QDateTime time = QDateTime::currentDateTime().addSecs(-60);

    writeWithTime(ini, "[Startup]\nGame=4\n", time);
    EXPECT_EQ(SettingsStore(ini).read(QStringLiteral("GAME"), QStringLiteral("x")), QStringLiteral("4"));

    writeWithTime(ini, "[Startup]\nGame=0\n", time);
    ASSERT_EQ(QFileInfo(ini).lastModified(), time);
    EXPECT_EQ(SettingsStore(ini).read(QStringLiteral("GAME"), QStringLiteral("x")), QStringLiteral("0"));
}

} // namespace
} // namespace quarn::settings
