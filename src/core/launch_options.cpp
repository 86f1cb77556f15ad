/*
 * Turns the option table's constant texts into Qt strings and into a new window's starting values.
 */
#include "core/launch_options.h"

#include "core/table_text.h"
namespace quarn {

QString keyOf(Option option) { return tableText(entryOf(option).key); }
QString controlOf(Option option) { return tableText(entryOf(option).control); }

OptionValues OptionValues::initial()
{
    OptionValues values;
    for (const OptionEntry& entry : kOptions) {
        OptionValue& value = values[entry.id];
        switch (entry.kind) {
        case OptionKind::Switch:
        case OptionKind::Choice:
        case OptionKind::ListPosition:
            // The text stays empty: a list position of "-1" gives number -1 and no entry name.
            value.number = tableText(entry.initial).toInt();
            break;
        case OptionKind::NumberText:
        case OptionKind::Folder:
        case OptionKind::FreeText:
            // Even NumberText stays text: Txt6 holds "100" while its number remains 0.
            value.text = tableText(entry.initial);
            break;
        }
    }
    return values;
}

} // namespace quarn
