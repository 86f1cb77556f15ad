#pragma once

// What the window holds for each option when it is created, before the load step, as the
// window was designed.

#include "core/launch_options.h"

#include <iterator>

namespace quarn::test {

// What a fresh window holds for each option, before the load step: a switch 0, a choice
// 1 selected or 0, a list position with its entry's text, a text box its text, a folder
// its path ("current" for the current folder that a new file list shows).
struct InitialValue {
    Option option;
    int number;
    const char* text;
};

inline constexpr InitialValue kInitialValues[] {
    { Option::Pwad, 0, "" },
    { Option::NoMonsters, 0, "" },
    { Option::FastMonsters, 0, "" },
    { Option::Respawn, 0, "" },
    { Option::Avg, 0, "" },
    { Option::Turbo, 0, "" },
    { Option::Txt6, 0, "100" },
    { Option::Timer, 0, "" },
    { Option::Txt5, 0, "20" },
    { Option::NoMmx, 0, "" },
    { Option::Heapsize, 0, "" },
    { Option::Txt3, 0, "8" },
    { Option::NoMus, 0, "" },
    { Option::NoSfx, 0, "" },
    { Option::NoTrans, 0, "" },
    { Option::Deh, 0, "" },
    { Option::Savegame, 0, "" },
    { Option::EnabDemo, 0, "" },
    { Option::MaxDemoSize, 0, "" },
    { Option::MaxDemoParm, 0, "128" },
    { Option::CloseLauncherOnLaunch, 0, "" },
    { Option::SaveSettingsOnExit, 0, "" },
    { Option::Op1, 0, "" },
    { Option::Op2, 0, "" },
    { Option::Op3, 0, "" },
    { Option::Op4, 0, "" },
    { Option::Op5, 0, "" },
    { Option::Txt1, 0, "640" },
    { Option::Txt2, 0, "480" },
    { Option::Op6, 0, "" },
    { Option::Txt4, 0, "8" },
    { Option::Op7, 0, "" },
    { Option::Op8, 0, "" },
    { Option::Op9, 0, "" },
    { Option::Op10, 0, "" },
    { Option::Op11, 0, "" },
    { Option::Op12, 0, "" },
    { Option::Op13, 1, "" },
    { Option::Op14, 0, "" },
    { Option::List3, -1, "" },
    { Option::Op15, 0, "" },
    { Option::Op16, 0, "" },
    { Option::Game, -1, "" },
    { Option::Level, -1, "" },
    { Option::Skill, -1, "" },
    { Option::SavegameSel, -1, "" },
    { Option::PwadUse, -1, "" },
    { Option::DehUse, -1, "" },
    { Option::PwadPath, 0, "current" },
    { Option::DehPath, 0, "current" },
    { Option::SavePath, 0, "" },
    { Option::DemoPath, 0, "current" },
    { Option::Text8, 0, "" },
};

static_assert(std::size(kInitialValues) == kOptionCount);

} // namespace quarn::test
