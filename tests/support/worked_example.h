#pragma once

#include "core/launch_options.h"

namespace quarn::test {

// The typical launch: DOOM II, MAP07, Ultra-Violence, fast monsters, 640 x 480 at 8 bit,
// no demo mode selected (as after a first start).
inline OptionValues workedExample()
{
    OptionValues values = OptionValues::initial();
    values[Option::Game].number = 2;
    values[Option::Level].number = 6;
    values[Option::Skill].number = 3;
    values[Option::FastMonsters].number = 1;
    values[Option::Op4].number = 1;
    values[Option::Op9].number = 1;
    values[Option::Op13].number = 0;
    return values;
}

} // namespace quarn::test
