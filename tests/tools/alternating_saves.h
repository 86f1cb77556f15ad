#pragma once

// Two complete sets of options that differ in every stored key but PWAD and DEH. The save
// loop writes them in turn, and the tests that interrupt it tell from the store which one
// it holds. PWAD and DEH are on in both, so each save writes all 52 keys and a store that
// holds keys of both sets can only be a torn save.

#include "core/launch_options.h"

#include "core/table_text.h"
#include <QString>

namespace quarn::settings {

// which: 0 or 1.
inline OptionValues alternatingSaveSet(int which)
{
    OptionValues values = OptionValues::initial();
    for (const OptionEntry& option : kOptions) {
        OptionValue& value = values[option.id];
        const QString key = tableText(option.key);
        switch (option.kind) {
        case OptionKind::Switch:
            value.number = which == 0 ? 1 : 2; // greyed: stored "0"
            break;
        case OptionKind::Choice:
            value.number = which == 0 ? 1 : 0;
            break;
        case OptionKind::ListPosition:
            value.number = which == 0 ? -1 : 7;
            break;
        case OptionKind::NumberText:
            // Set 1 is longer, so the two stores also differ in size.
            value.text = which == 0 ? QStringLiteral("12") : QStringLiteral(" 3.5 ; = \"x\" \u00e9 ") + key;
            break;
        case OptionKind::Folder:
            value.text = which == 0 ? QStringLiteral("/srv/a/") + key
                                    : QStringLiteral("/home/u/my wads/$(rm -rf x); 'q', \u00fc/") + key;
            break;
        case OptionKind::FreeText:
            value.text = QStringLiteral("demo");
            break;
        }
    }
    values[Option::Pwad].number = 1;
    values[Option::Deh].number = 1;
    return values;
}

} // namespace quarn::settings
