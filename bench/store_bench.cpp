// Google Benchmark of the two store operations a user waits for: the full save behind
// "Save Settings" and the startup's restore of every option from a full store. Wall-clock
// time, since the save's cost is mostly the disk: its fsync and renames.

#include "bench_store.h"

#include "settings/save_settings.h"
#include "settings/settings_store.h"

#include <QApplication>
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
