#pragma once

#include "platform/system.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace quarn::platform {
class Files;
}

namespace quarn::ui {

inline constexpr int kSavegameSlotCount = 8;

// The eight texts of the slot list for folder: "SaveGame N" where slot N's file
// "quarnsvN.dsg" is an ordinary file there, the empty-slot line where it is not (or the
// test fails). The separator is always appended to the folder text, so "" tests the
// root folder and a root folder gives two separators in a row: the folder text is taken
// as stored, never tidied, so that a stored folder names the same files on every start.
QStringList savegameSlotTexts(
    const platform::Files& files, const QString& folder, QChar separator = platform::kFolderSeparator);

// The texts when no slot file could be tested: eight empty-slot lines.
QStringList emptySavegameSlotTexts();

// Rebuilds the slot list from the texts of savegameSlotTexts and selects its first item;
// every test is thus made before the list is touched.
void showSavegameSlots(QComboBox& slotList, const QStringList& texts);

} // namespace quarn::ui
