#pragma once

#include "core/launch_options.h"

#include <array>
#include <optional>
#include <string_view>

namespace quarn::ui {

// The file lists with the folder option each shows, the position option of its file, the
// names it lists, the switch that puts its file to use and the choice that goes with it.
struct FileListSource {
    Option folder;
    Option position;
    std::string_view pattern;
    Option box;
    std::optional<Option> mode;
};
inline constexpr std::array kFileLists {
    FileListSource { Option::PwadPath, Option::PwadUse, "*.wad", Option::Pwad, std::nullopt },
    FileListSource { Option::DehPath, Option::DehUse, "*.deh", Option::Deh, std::nullopt },
    FileListSource { Option::DemoPath, Option::List3, "*.lmp", Option::EnabDemo, Option::Op14 },
};

constexpr Option positionOptionOf(Option folder)
{
    for (const FileListSource& source : kFileLists)
        if (source.folder == folder)
            return source.position;
    return folder;
}

} // namespace quarn::ui
