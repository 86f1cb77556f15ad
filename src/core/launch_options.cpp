#include "core/launch_options.h"

namespace quarn {

namespace {
QString latin1(std::string_view view) { return QString::fromLatin1(view.data(), qsizetype(view.size())); }
} // namespace

QString keyOf(Option option) { return latin1(entryOf(option).key); }
QString controlOf(Option option) { return latin1(entryOf(option).control); }

OptionValues OptionValues::initial()
{
    OptionValues values;
    for (const OptionSpec& entry : kOptions) {
        OptionValue& value = values[entry.id];
        switch (entry.kind) {
        case OptionKind::Switch:
        case OptionKind::Choice:
        case OptionKind::ListPosition:
            value.number = latin1(entry.initial).toInt();
            break;
        case OptionKind::NumberText:
        case OptionKind::Folder:
        case OptionKind::FreeText:
            value.text = latin1(entry.initial);
            break;
        }
    }
    return values;
}

} // namespace quarn
