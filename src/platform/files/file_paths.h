#pragma once

#include "platform/system.h"

#include <QString>

namespace quarn::platform {

// A folder text is used as the caller wrote it: no clean-up, so "/" stays the root and a
// doubled separator stays doubled. Only a missing separator before the name is supplied.
inline QString pathIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + kFolderSeparator + name;
}

inline bool isHiddenName(const QString& name) { return name.startsWith(u'.'); }

} // namespace quarn::platform
