#pragma once

#include "platform/drives/drives.h"

#include <QString>

#include <chrono>
#include <vector>

namespace quarn::ui {

// A drive and what the drive list shows for it.
struct DriveText {
    QString name;
    QString text;
};

// The drives' texts, every drive asked on a thread of its own, all side by side, and none
// waited for longer than bound from the moment the asking began: a drive that
// has not answered by then is shown by its name alone, so that one volume that does not
// answer holds nothing up beyond the bound. A drive that answers that it is not one to
// offer is left out. In the order given.
std::vector<DriveText> askDriveTexts(
    const std::vector<platform::Drive>& drives, std::chrono::milliseconds bound);

} // namespace quarn::ui
