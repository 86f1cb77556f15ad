#pragma once

// What the startup tests share: a fake window, fake IWADs and folders that every run of a
// test finds alike, and a store in a temporary folder.

#include "settings/startup.h"

#include "core/game_catalogue.h"
#include "huge_list_stores.h"
#include "settings/save_settings.h"
#include "support/fake_files.h"
#include "support/fake_option_controls.h"
#include "support/qt_print.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace quarn::settings::testing {

using test::FakeOptionControls;

// Throws for one name and asks the fake file system for every other.
class ThrowingFor final : public platform::Files {
public:
    ThrowingFor(const platform::Files& files, QString name)
        : m_files(files)
        , m_name(std::move(name))
    {
    }
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        if (name == m_name)
            throw std::runtime_error("unreadable");
        return m_files.findFile(folder, name);
    }
    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        return m_files.listFiles(folder, pattern);
    }
    QString currentFolder() const override { return m_files.currentFolder(); }
    std::chrono::milliseconds readBound() const override { return m_files.readBound(); }

private:
    const platform::Files& m_files;
    QString m_name;
};

// The position of the first logged call that starts with prefix; the log's size when none does.
inline std::ptrdiff_t indexOf(const std::vector<std::string>& log, const std::string& prefix)
{
    return std::ranges::find_if(log, [&](const std::string& call) { return call.starts_with(prefix); })
        - log.begin();
}

inline std::vector<std::string> keysOf(const std::vector<Option>& options)
{
    std::vector<std::string> keys;
    for (Option option : options)
        keys.emplace_back(entryOf(option).key);
    return keys;
}

class Startup : public ::testing::Test {
protected:
    Startup()
    {
        presentIwads(GameCatalogue::PresenceFiles());
        arrangeDisk(controls);
    }

    // The folders as the file system holds them; the same for every run of a test.
    static void arrangeDisk(FakeOptionControls& window)
    {
        window.pwadList.files = { u"cur.wad"_s };
        window.patchList.files = { u"cur.deh"_s };
        window.demoList.files = { u"cur1.lmp"_s, u"cur2.lmp"_s };
        window.listings = {
            { u"/wads"_s, { u"a.wad"_s, u"b.wad"_s, u"c.wad"_s } },
            { u"/patches"_s, { u"x.deh"_s, u"y.deh"_s } },
            { u"/demos"_s, { u"d1.lmp"_s, u"d2.lmp"_s, u"d3.lmp"_s } },
        };
        window.slotFiles = { { u"/saves"_s, { 2, 5 } } };
    }

    void presentIwads(const QStringList& names) { files.setFiles(QString(), names); }

    QString iniFile() const { return m_dir.path() + QStringLiteral("/Velmarun.ini"); }

    // A store that holds exactly these entries (each case of a table starts afresh).
    void store(const QList<StoreEntry>& entries)
    {
        QFile::remove(iniFile());
        SettingsStore settings(iniFile());
        ASSERT_TRUE(settings.write(entries));
    }

    void run(FakeOptionControls& window, const platform::Files* withFiles = nullptr)
    {
        const SettingsStore settings(iniFile());
        runStartup(window, StoredSettings::read(settings), withFiles ? *withFiles : files);
    }
    void run() { run(controls); }

    QTemporaryDir m_dir;
    test::FakeFiles files;
    FakeOptionControls controls;
};

} // namespace quarn::settings::testing
