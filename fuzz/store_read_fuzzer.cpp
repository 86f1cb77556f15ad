// SettingsStore reading a store file of arbitrary bytes: every key of the option table,
// as the startup reads them, and the stored-number conversion of each text.

#include "fuzz_folder.h"

#include "core/launch_options.h"
#include "settings/settings_store.h"
#include "settings/stored_number.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quarn;
using namespace quarn::settings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    if (!folder.isValid())
        std::abort();
    const QString path = folder.newFile(reinterpret_cast<const char*>(data), qsizetype(size));
    if (path.isEmpty())
        std::abort();

    const SettingsStore store(path);
    const QString absentA = QStringLiteral("\x01"), absentB = QStringLiteral("\x02");
    for (const OptionEntry& option : kOptions) {
        if (option.key.empty())
            continue;
        const QString key = keyOf(option.id);
        const QString text = store.read(key, absentA);
        const QString other = store.read(key, absentB);
        // A key is stored or absent, whatever default the reader passes; a stored text may
        // itself read like a default ("DEH=\x1" is the text "\x01").
        if (text != other && (text != absentA || other != absentB)) {
            std::fprintf(stderr, "read(%s) depends on its default\n", option.key.data());
            std::abort();
        }
        parseStoredNumber(text);
    }
    folder.clear();
    return 0;
}
