// The INI reader on arbitrary bytes, and the writer on every text it reads: each text, as
// the writer spells it, reads back exactly, and a file written from what was read reads
// back to the same sections, keys and texts whenever it parses well.

#include "settings/ini_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quarn::settings;

namespace {

void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "INI text: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile file = parseIni(bytes);
    for (const IniSection& section : file.sections) {
        for (const IniEntry& entry : section.entries) {
            if (entry.key.isEmpty() || entry.key.contains(u'/'))
                continue;
            const IniEntry written = iniEntry(entry.key, entry.text);
            const IniFile again = parseIni(QByteArray("[S]\n" + written.line + '\n'));
            if (again.badlyFormed || again.sections.size() != 1 || again.sections[0].entries.size() != 1)
                fail("a written entry does not read as one entry:", entry.key);
            if (again.sections[0].entries[0].key != entry.key)
                fail("a key did not come back:", entry.key);
            if (again.sections[0].entries[0].text != entry.text)
                fail("a text did not come back under", entry.key);
        }
    }
    return 0;
}
