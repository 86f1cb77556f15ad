// Saves the two alternating sets of options to one store, one after the other: the
// robustness tests kill it at random moments or run two at once.
//
//   store_save_loop INI_FILE           saves as fast as it can until it is killed
//   store_save_loop INI_FILE --turns   saves once for every line read from standard input
//
// Prints "ready" once its first save is on disk, so that a test knows the store it starts
// from is whole ("refused" when that save failed). With --turns it then answers every
// line with "saved" or "refused" once that save has ended, and exits 0 at the end of its
// input. Two savers given their turns together contend for the store on every turn, and
// neither can take the store for many saves in a row while the other waits: a saver that
// loops freely may win the lock again and again and keep the other out for longer than a
// save may wait on a loaded machine.

#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "tools/alternating_saves.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    using namespace quarn::settings;
    const bool turns = argc == 3 && std::strcmp(argv[2], "--turns") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !turns)) {
        std::fprintf(stderr, "usage: store_save_loop INI_FILE [--turns]\n");
        return 2;
    }
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    const quarn::OptionValues sets[2] = { alternatingSaveSet(0), alternatingSaveSet(1) };

    const auto report = [](const char* line) {
        std::fputs(line, stdout);
        std::fflush(stdout);
    };
    report(bool(SaveAllSettings(sets[0], store)) ? "ready\n" : "refused\n");
    char line[64];
    for (long done = 1; !turns || std::fgets(line, sizeof line, stdin); ++done) {
        const bool saved = bool(SaveAllSettings(sets[done % 2], store));
        if (turns)
            report(saved ? "saved\n" : "refused\n");
    }
    return 0;
}
