/*
 * Makes one text per save slot by testing a folder for that slot's file, and fills a combo box
 * with them. Item n stands for slot n, counted from 0, so the order of the texts matters.
 */
#include "ui/savegame_slots.h"

#include "core/game_catalogue.h"
#include "platform/files.h"

#include <QComboBox>

namespace quarn::ui {

QStringList SavegameSlotTexts(const platform::Files& files, const QString& folder, QChar separator)
{
    const QString base = folder + separator;
    QStringList texts;
    for (int slot = 0; slot < kSavegameSlotCount; ++slot) {
        const bool found = files.findFile(base, QStringLiteral("quarnsv%1.dsg").arg(slot)).has_value();
        texts << (found ? QStringLiteral("SaveGame %1").arg(slot) : GameCatalogue::Placeholder());
    }
    return texts;
}

QStringList EmptySavegameSlotTexts()
{
    return QStringList(kSavegameSlotCount, GameCatalogue::Placeholder());
}

// texts must not be empty, since first() needs an element; both functions above return
// kSavegameSlotCount texts.
void ShowSavegameSlots(QComboBox& slotList, const QStringList& texts)
{
    slotList.clear();
    slotList.addItems(texts);
    // By text, as the list always did: the first item bearing item 0's text is item 0.
    slotList.setCurrentIndex(slotList.findText(texts.first(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace quarn::ui
