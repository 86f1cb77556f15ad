#include "settings/reset.h"

#include "core/table_text.h"

namespace quarn::settings {

void resetToDefaults(OptionControls& controls)
{
    // The lists go first, game before level: selecting "(NONE)" keeps the level list as the
    // previous game left it, and the level list's first entry is then selected within it.
    for (const OptionEntry& entry : kOptions)
        if (entry.kind == OptionKind::ListPosition && entry.reset)
            controls.selectByTextAt(entry.id, tableText(*entry.reset).toInt());

    for (const OptionEntry& entry : kOptions) {
        if (!entry.reset)
            continue;
        const QString value = tableText(*entry.reset);
        switch (entry.kind) {
        case OptionKind::Switch:
            controls.setSwitch(entry.id, value.toInt());
            break;
        case OptionKind::Choice:
            controls.setChoice(entry.id, value != QLatin1String("0"));
            break;
        case OptionKind::NumberText:
            controls.setText(entry.id, value);
            break;
        case OptionKind::ListPosition:
        case OptionKind::Folder:
        case OptionKind::FreeText:
            break;
        }
    }
}

} // namespace quarn::settings
