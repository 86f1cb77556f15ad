#include "settings/save_settings.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace quarn::settings {
namespace {

// A store overwritten with random bytes parses into keys of its own, some of which QSettings
// cannot write back as it read them. They are not the launcher's: a save must still succeed
// and leave exactly the launcher's keys readable.
TEST(StoreJunk, SaveOverRandomBytesSucceeds)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u }) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("Velmarun.ini"));
        {
            std::mt19937 random(seed);
            QByteArray bytes(1 << 20, '\0');
            for (char& byte : bytes)
                byte = char(random());
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }

        OptionValues values = OptionValues::initial();
        values[Option::Game].number = 2;
        SettingsStore store(ini);
        ASSERT_TRUE(SaveAllSettings(values, store)) << "seed " << seed;

        const QString copy = dir.filePath(QStringLiteral("copy.ini"));
        ASSERT_TRUE(QFile::copy(ini, copy)); // a fresh name: Qt caches what it read by name
        EXPECT_EQ(QSettings(copy, QSettings::IniFormat).status(), QSettings::NoError);
        const SettingsStore fresh(copy);
        for (const auto& [key, text] : settingsEntries(values))
            EXPECT_EQ(fresh.read(key, QStringLiteral("absent")), text)
                << key.toStdString() << " seed " << seed;
    }
}

} // namespace
} // namespace quarn::settings
