#include "ui/widgets/folder_read.h"

namespace quarn::ui {

namespace {
// Read and changed on the window's thread only.
std::chrono::milliseconds g_bound { kFolderReadBound };
} // namespace

std::chrono::milliseconds folderReadBound() { return g_bound; }

void setFolderReadBound(std::chrono::milliseconds bound) { g_bound = bound; }

} // namespace quarn::ui
