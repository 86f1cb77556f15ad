#pragma once

#include "core/launch_options.h"

#include <array>
#include <string_view>

namespace quarn::ui {

// The file lists with the folder option each shows, the position option of its file and
// the names it lists.
struct FileListSource {
    Option folder;
    Option position;
    std::string_view pattern;
};
inline constexpr std::array kFileLists {
    FileListSource { Option::PwadPath, Option::PwadUse, "*.wad" },
    FileListSource { Option::DehPath, Option::DehUse, "*.deh" },
    FileListSource { Option::DemoPath, Option::List3, "*.lmp" },
};

constexpr Option positionOptionOf(Option folder)
{
    for (const FileListSource& source : kFileLists)
        if (source.folder == folder)
            return source.position;
    return folder;
}

} // namespace quarn::ui
