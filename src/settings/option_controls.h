#pragma once

// What the startup and Reset need of the main window's controls. The window implements
// it; setting a value here behaves like the user's own change: a switch of PWAD, DEH,
// SAVEGAME or ENABDEMO and a selection in the game list run their control-state rules
// before the call returns.

#include "core/launch_options.h"

#include <QString>
#include <QStringList>

namespace quarn::settings {

class OptionControls {
public:
    virtual ~OptionControls() = default;

    // Every option as the controls hold it now.
    virtual OptionValues values() const = 0;

    // A switch takes 0, 1 or 2.
    virtual void setSwitch(Option option, int value) = 0;
    // Selecting a choice deselects the other members of its group; false deselects it.
    virtual void setChoice(Option option, bool selected) = 0;
    // A number text or Text8.
    virtual void setText(Option option, const QString& text) = 0;
    // Game, Level, Skill, SavegameSel: select the first entry whose text equals the text
    // at position; a position the list does not have changes nothing.
    virtual void selectByTextAt(Option list, int position) = 0;
    // PwadUse, DehUse, List3: select that position, -1 clearing the selection; a position
    // outside -1..count-1 changes nothing.
    virtual void selectFilePosition(Option list, int position) = 0;
    // PwadUse, DehUse, List3: select the file of that name in the folder the list shows;
    // false, changing nothing, when the list has no such file.
    virtual bool selectFileNamed(Option list, const QString& name) = 0;
    // Whether the control of an option is enabled.
    virtual bool isEnabled(Option option) const = 0;
    // PwadPath, DehPath, DemoPath: the file list shows that folder. A folder that cannot be
    // listed in time shows no files and is still the list's folder, so that a save keeps
    // it; the empty text leaves the list as it was. SavePath: the savegame folder text.
    virtual void setFolder(Option option, const QString& folder) = 0;

    virtual void fillGameList(const QStringList& captions) = 0;
    virtual void fillSkillList(const QStringList& captions) = 0;
    // Creates the savegame folder picker hidden, its folder list at folder.
    virtual void prepareSavegamePicker(const QString& folder) = 0;
    // Rebuilds the slot list from the slot files in folder and selects its first entry; a
    // test that does not finish in time counts as a missing file.
    virtual void FillSavegameSlots(const QString& folder) = 0;
};

} // namespace quarn::settings
