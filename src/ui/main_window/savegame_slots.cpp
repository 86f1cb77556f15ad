#include "ui/main_window/savegame_slots.h"

#include "core/game_catalogue.h"
#include "platform/files/files.h"
#include "ui/accessibility/accessible_drop_down.h"

#include <QComboBox>

namespace quarn::ui {

QStringList savegameSlotTexts(const platform::Files& files, const QString& folder, QChar separator)
{
    QStringList names;
    for (int slot = 0; slot < kSavegameSlotCount; ++slot)
        names << QStringLiteral("quarnsv%1.dsg").arg(slot);
    // All eight at once: a large savegame folder is then read once, not once per slot.
    const std::vector<std::optional<QString>> found = files.findFiles(folder + separator, names);
    QStringList texts;
    for (int slot = 0; slot < kSavegameSlotCount; ++slot)
        texts << (found[std::size_t(slot)] ? QStringLiteral("SaveGame %1").arg(slot)
                                           : GameCatalogue::placeholder());
    return texts;
}

QStringList emptySavegameSlotTexts() { return QStringList(kSavegameSlotCount, GameCatalogue::placeholder()); }

void showSavegameSlots(QComboBox& slotList, const QStringList& texts)
{
    slotList.clear();
    slotList.addItems(texts);
    // The list draws the empty-slot line; a screen reader says what it stands for.
    readPlaceholdersAs(slotList, QStringLiteral("Empty slot"));
    // By text, as the window selects in every drop-down list: the first item bearing item
    // 0's text is item 0.
    slotList.setCurrentIndex(slotList.findText(texts.first(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace quarn::ui
