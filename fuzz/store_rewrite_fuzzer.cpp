// A save over a store file of arbitrary bytes: the save must succeed and leave a store
// that parses and gives back every value it wrote, however damaged the old file was.

#include "fuzz_folder.h"

#include "core/launch_options.h"
#include "settings/save_settings.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QSettings>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quarn;
using namespace quarn::settings;

namespace {

void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "save over a damaged store: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

OptionValues savedValues()
{
    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 1;
    values[Option::Game].number = 2;
    values[Option::Txt1].text = QStringLiteral(" 640, \"x\" ; = \u00e9 ");
    values[Option::PwadPath].text = QStringLiteral("/home/u/my wads/$(x)");
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    static const OptionValues values = savedValues();
    if (!folder.isValid())
        fail("no folder");
    const QString path = folder.newFile(reinterpret_cast<const char*>(data), qsizetype(size));
    if (path.isEmpty())
        fail("cannot write the input");

    SettingsStore store(path);
    if (!SaveAllSettings(values, store))
        fail("the save was refused");

    // Read back under a new name: this process has Qt's cached view of the old bytes.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        fail("the store is gone");
    const QByteArray bytes = written.readAll();
    const QString copy = folder.newFile(bytes.constData(), bytes.size());
    if (QSettings(copy, QSettings::IniFormat).status() != QSettings::NoError)
        fail("the new store does not parse");
    const SettingsStore fresh(copy);
    for (const auto& [key, text] : settingsEntries(values))
        if (fresh.read(key, QStringLiteral("\x01")) != text)
            fail("a value did not come back:", key);
    folder.clear();
    return 0;
}
