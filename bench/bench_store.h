#pragma once

// A full set of options for the store benchmarks: every switch that governs a list on,
// so the save writes all 52 keys, and the folders inside the benchmark's own folder.

#include "core/launch_options.h"

#include <QString>

namespace quarn::bench {

inline OptionValues fullOptionValues(const QString& folder)
{
    OptionValues values = OptionValues::initial();
    for (Option on : { Option::Pwad, Option::FastMonsters, Option::Turbo, Option::Deh, Option::Savegame,
             Option::EnabDemo, Option::SaveSettingsOnExit, Option::Op4, Option::Op7, Option::Op14 })
        values[on].number = 1;
    values[Option::Op13].number = 0;
    values[Option::Txt6].text = QStringLiteral("150");
    values[Option::Game].number = 2;
    values[Option::Level].number = 6;
    values[Option::Skill].number = 3;
    values[Option::SavegameSel].number = 1;
    values[Option::PwadUse].number = 1;
    values[Option::DehUse].number = 1;
    values[Option::List3].number = 1;
    values[Option::PwadPath].text = folder + QStringLiteral("/pwads");
    values[Option::DehPath].text = folder + QStringLiteral("/patches");
    values[Option::SavePath].text = folder + QStringLiteral("/saves");
    values[Option::DemoPath].text = folder + QStringLiteral("/demos");
    return values;
}

} // namespace quarn::bench
