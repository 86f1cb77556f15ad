// Saves the two alternating sets of options to one store, one after the other, as fast as
// it can: the robustness tests kill it at random moments or run two at once.
//
//   store_save_loop INI_FILE [SAVES]
//
// Prints "ready" once its first save is on disk, so that a test knows the store it starts
// from is whole ("refused" when that save failed). Without SAVES it runs until it is killed; with SAVES it
// stops after that many and exits 0 when every save succeeded, 1 (printing the count) when some were refused.

#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "tools/alternating_saves.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace quarn::settings;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: store_save_loop INI_FILE [SAVES]\n");
        return 2;
    }
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    const long saves = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    const quarn::OptionValues sets[2] = { alternatingSaveSet(0), alternatingSaveSet(1) };

    long refused = 0;
    for (long done = 0; saves < 0 || done < saves; ++done) {
        const bool saved = bool(SaveAllSettings(sets[done % 2], store));
        if (!saved)
            ++refused;
        if (done == 0) {
            std::printf(saved ? "ready\n" : "refused\n");
            std::fflush(stdout);
        }
    }
    if (refused != 0) {
        std::printf("%ld of %ld saves refused\n", refused, saves);
        return 1;
    }
    return 0;
}
