// Google Benchmark of the two store operations a user waits for: the full save behind
// "Save Settings" and the startup's restore of every option from a full store. Wall-clock
// time, since the save's cost is mostly the disk: its fsync and renames.

#include "bench_store.h"

#include "platform/platform.h"
#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "settings/startup.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace quarn;
using namespace quarn::settings;

// "Save Settings" on a store that already exists, as every save but the first finds it.
void BM_SaveAllSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const OptionValues values = bench::fullOptionValues(dir.path());
    SettingsStore store(dir.filePath(QStringLiteral("Velmarun.ini")));
    if (!SaveAllSettings(values, store)) {
        state.SkipWithError("the store refused the first save");
        return;
    }
    for (auto _ : state)
        if (!SaveAllSettings(values, store)) {
            state.SkipWithError("the store refused a save");
            return;
        }
}
BENCHMARK(BM_SaveAllSettings)->Unit(benchmark::kMillisecond)->UseRealTime();

// Empty files called prefix1suffix ... prefix<count>suffix in folder, made when missing.
bool makeFiles(const QString& folder, const QString& prefix, const QString& suffix, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 1; i <= count; ++i) {
        QFile file(folder + u'/' + prefix + QString::number(i) + suffix);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// The whole load step on the real window, from a store that holds every key: folders with
// a few files each, the lists it selects in, and a savegame folder with slot files. The
// window is built outside the timing, as the program builds it before the load.
void BM_StartupRestore(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game"));
    const OptionValues values = bench::fullOptionValues(dir.path());
    if (!makeFiles(game, QStringLiteral("Doom"), QStringLiteral(".wad"), 2)
        || !makeFiles(values.text(Option::PwadPath), QStringLiteral("map"), QStringLiteral(".wad"), 20)
        || !makeFiles(values.text(Option::DehPath), QStringLiteral("patch"), QStringLiteral(".deh"), 10)
        || !makeFiles(values.text(Option::DemoPath), QStringLiteral("demo"), QStringLiteral(".lmp"), 10)
        || !makeFiles(values.text(Option::SavePath), QStringLiteral("quarnsv"), QStringLiteral(".dsg"), 3)) {
        state.SkipWithError("cannot make the folders");
        return;
    }
    SettingsStore store(dir.filePath(QStringLiteral("Velmarun.ini")));
    if (!SaveAllSettings(values, store)) {
        state.SkipWithError("cannot write the store");
        return;
    }
    // The launcher runs in its game folder; "Doom1.wad" and "Doom2.wad" there are found.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(game);

    const platform::Platform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::MainWindow>(platform, store);
        state.ResumeTiming();
        runStartup(*window, StoredSettings::read(store), *platform.files);
        state.PauseTiming();
        if (window->values().number(Option::Skill) != values.number(Option::Skill)) {
            state.SkipWithError("the startup did not restore the store");
            break;
        }
        window.reset();
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_StartupRestore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The window needs no screen to be built and restored.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
