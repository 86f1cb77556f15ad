#include "settings/save_settings.h"

#include "core/table_text.h"

namespace quarn::settings {

namespace {

// PWADUSE and DEHUSE are written only while their switch is exactly 1: with the switch
// off or greyed the store keeps the file chosen at an earlier save.
bool isWritten(const OptionEntry& option, const OptionValues& values)
{
    switch (option.id) {
    case Option::PwadUse:
        return values.on(Option::Pwad);
    case Option::DehUse:
        return values.on(Option::Deh);
    default:
        return option.kind != OptionKind::FreeText; // Text8, the demo name, is never stored
    }
}

} // namespace

QString fileNameKeyOf(Option list)
{
    for (const FileNameKey& name : kFileNameKeys)
        if (name.list == list)
            return tableText(name.key);
    return {};
}

QString encodeValue(OptionKind kind, const OptionValue& value)
{
    switch (kind) {
    case OptionKind::Switch:
    case OptionKind::Choice:
        return value.number == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case OptionKind::ListPosition:
        return QString::number(value.number);
    case OptionKind::NumberText:
    case OptionKind::Folder:
    case OptionKind::FreeText:
        break;
    }
    return value.text;
}

QList<StoreEntry> settingsEntries(const OptionValues& values)
{
    QList<StoreEntry> entries;
    entries.reserve(kKeyedOptionCount);
    for (const OptionEntry& option : kOptions)
        if (isWritten(option, values))
            entries.append({ keyOf(option.id), encodeValue(option.kind, values[option.id]) });
    for (const FileNameKey& name : kFileNameKeys)
        if (isWritten(entryOf(name.list), values))
            entries.append({ tableText(name.key), values.text(name.list) });
    return entries;
}

WriteResult SaveAllSettings(const OptionValues& values, SettingsStore& store)
{
    return store.write(settingsEntries(values));
}

} // namespace quarn::settings
