/*
 * Plays the window's controls in memory, so that a test can drive code written against
 * settings::OptionControls and read the outcome from plain members. Each interface method passes
 * through enter, which logs the call and may throw, before it checks or changes anything.
 * Switches, choices and texts live in two arrays indexed by option, while the drop-down and file
 * lists keep their own state, which values() lays over the arrays. A test's click and choose share
 * applySwitch and applyChoice with the interface methods but bypass the log.
 */
#include "support/fake_option_controls.h"

#include "core/control_rules.h"
#include "core/game_catalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace quarn::test {

FakeOptionControls::FakeOptionControls()
{
    const OptionValues initial = OptionValues::initial();
    // Writing the arrays directly runs no switch rule and logs nothing, which is why the disabled
    // controls need a pass of their own below.
    for (const OptionEntry& entry : kOptions) {
        m_numbers[std::size_t(entry.id)] = initial.number(entry.id);
        m_texts[std::size_t(entry.id)] = initial.text(entry.id);
    }
    // The controls that the four switch rules govern start disabled.
    for (const DependentRule& rule : kDependentRules)
        for (std::string_view control : rule.enabled)
            if (!control.empty())
                disabledControls.emplace(control);
}

std::vector<std::string> FakeOptionControls::callsOf(const std::string& method) const
{
    std::vector<std::string> calls;
    // The parenthesis ends the name, so asking for one method does not also return calls of
    // another whose name merely begins the same way.
    for (const std::string& call : log)
        if (call.starts_with(method + "("))
            calls.push_back(call);
    return calls;
}

OptionValues FakeOptionControls::values() const
{
    // Reading counts as a call too: it is logged and can be the one that throwAtCall hits.
    enter("values()");
    OptionValues values;
    // The arrays supply every option first. Selections made in the lists never reach the arrays,
    // so the entries of list options must be overwritten afterwards.
    for (const OptionEntry& entry : kOptions)
        values[entry.id] = { m_numbers[std::size_t(entry.id)], m_texts[std::size_t(entry.id)] };
    const auto put = [&](Option option, int selected, const QString& text) {
        values[option] = { selected, text };
    };
    put(Option::Game, gameList.selected, gameList.selectedText());
    put(Option::Level, levelList.selected, levelList.selectedText());
    put(Option::Skill, skillList.selected, skillList.selectedText());
    put(Option::SavegameSel, slotList.selected, slotList.selectedText());
    // Each file list feeds two options, one for the selected position and one for the folder. With
    // position 2 selected the first gets 2 and the third file's name; with -1 it gets -1 and an
    // empty text.
    for (const auto& [position, folder, list] : { std::tuple { Option::PwadUse, Option::PwadPath, &pwadList },
             std::tuple { Option::DehUse, Option::DehPath, &patchList },
             std::tuple { Option::List3, Option::DemoPath, &demoList } }) {
        put(position, list->selected, list->selected >= 0 ? list->files.at(list->selected) : QString());
        put(folder, 0, list->folder);
    }
    put(Option::SavePath, 0, savegameFolder);
    return values;
}

void FakeOptionControls::setSwitch(Option option, int value)
{
    enter("setSwitch(" + key(option) + ", " + std::to_string(value) + ")");
    expectKind(option, { OptionKind::Switch });
    // A failed expectation does not return, so a value such as 3 is still stored, although no rule
    // acts on it.
    EXPECT_TRUE(value >= 0 && value <= 2) << key(option) << " set to " << value;
    applySwitch(option, value);
}

void FakeOptionControls::setChoice(Option option, bool selected)
{
    enter("setChoice(" + key(option) + ", " + (selected ? "1" : "0") + ")");
    expectKind(option, { OptionKind::Choice });
    applyChoice(option, selected);
}

void FakeOptionControls::setText(Option option, const QString& text)
{
    enter("setText(" + key(option) + ", \"" + text.toStdString() + "\")");
    expectKind(option, { OptionKind::NumberText, OptionKind::FreeText });
    m_texts[std::size_t(option)] = text;
}

void FakeOptionControls::selectByTextAt(Option list, int position)
{
    enter("selectByTextAt(" + key(list) + ", " + std::to_string(position) + ")");
    DropDown* dropDown = this->dropDown(list);
    if (!dropDown) {
        ADD_FAILURE() << key(list) << " is not a drop-down list";
        return;
    }
    if (position < 0 || position >= dropDown->entries.size())
        return;
    // Selection goes by text, so duplicates resolve to the first match: with entries A, B, A,
    // position 2 selects index 0. If index 0 is already selected, nothing changes and the game
    // rule does not run.
    const int found = int(dropDown->entries.indexOf(dropDown->entries.at(position)));
    if (found == dropDown->selected)
        return;
    dropDown->selected = found;
    if (list == Option::Game)
        gameRule();
}

void FakeOptionControls::selectFilePosition(Option list, int position)
{
    enter("selectFilePosition(" + key(list) + ", " + std::to_string(position) + ")");
    FileList* files = fileList(list);
    if (!files) {
        ADD_FAILURE() << key(list) << " is not a file list";
        return;
    }
    // Here -1 is valid and clears the selection. Any other position outside the list is logged but
    // leaves the selection alone.
    if (position >= -1 && position < files->files.size())
        files->selected = position;
}

bool FakeOptionControls::selectFileNamed(Option list, const QString& name)
{
    enter("selectFileNamed(" + key(list) + ", " + name.toStdString() + ")");
    FileList* files = fileList(list);
    if (!files) {
        ADD_FAILURE() << key(list) << " is not a file list";
        return false;
    }
    // The match is exact, including case, and a name that is not found keeps the previous
    // selection.
    const qsizetype position = files->files.indexOf(name);
    if (position < 0)
        return false;
    files->selected = int(position);
    return true;
}

bool FakeOptionControls::isEnabled(Option option) const
{
    enter("isEnabled(" + key(option) + ")");
    return controlEnabled(std::string(entryOf(option).control));
}

void FakeOptionControls::setFolder(Option option, const QString& folder)
{
    enter("setFolder(" + key(option) + ", \"" + folder.toStdString() + "\")");
    // The savegame folder has no file list behind it, so it takes any text, even an empty one.
    if (option == Option::SavePath) {
        savegameFolder = folder;
        return;
    }
    FileList* files = fileList(option);
    if (!files) {
        ADD_FAILURE() << key(option) << " is not a folder";
        return;
    }
    if (folder.isEmpty())
        return;
    const auto listing = listings.find(folder);
    files->folder = folder;
    files->files = listing == listings.end() ? QStringList() : listing->second;
    // The old position would point into another folder's files, so the selection is dropped even
    // when the same folder is set again.
    files->selected = -1;
}

void FakeOptionControls::fillGameList(const QStringList& captions)
{
    enter("fillGameList(" + std::to_string(captions.size()) + ")");
    // Refilling does not run the game rule: the level list and launchEnabled stay as they were
    // until selectByTextAt picks a game.
    gameList = { captions, -1 };
}

void FakeOptionControls::fillSkillList(const QStringList& captions)
{
    enter("fillSkillList(" + std::to_string(captions.size()) + ")");
    skillList = { captions, -1 };
}

void FakeOptionControls::prepareSavegamePicker(const QString& folder)
{
    enter("prepareSavegamePicker(\"" + folder.toStdString() + "\")");
    pickerFolder = folder;
}

void FakeOptionControls::FillSavegameSlots(const QString& folder)
{
    enter("FillSavegameSlots(\"" + folder.toStdString() + "\")");
    const auto found = slotFiles.find(folder);
    slotList.entries.clear();
    // Slots 0 to 7 always get an entry. With files for 0 and 3, entries 1 and 2 are both
    // placeholders, so selectByTextAt with position 2 lands on 1.
    for (int slot = 0; slot < 8; ++slot) {
        const bool present = found != slotFiles.end() && found->second.contains(slot);
        slotList.entries.append(
            present ? QStringLiteral("SaveGame %1").arg(slot) : GameCatalogue::placeholder());
    }
    slotList.selected = 0;
    slotFillFolder = folder;
}

// Options without a key are named by their control in the log.
std::string FakeOptionControls::key(Option option)
{
    return std::string(entryOf(option).key.empty() ? entryOf(option).control : entryOf(option).key);
}

void FakeOptionControls::enter(const std::string& call) const
{
    log.push_back(call);
    // The count starts at 0 and rises even when the call throws, so 0 fails the first call, -1
    // fails none, and calls after the failure work again. The failing call is already in the log.
    if (m_calls++ == throwAtCall)
        throw std::runtime_error("injected failure in " + call);
}

// Only records a test failure; the caller carries on and stores the value.
void FakeOptionControls::expectKind(Option option, std::initializer_list<OptionKind> kinds) const
{
    for (OptionKind kind : kinds)
        if (entryOf(option).kind == kind)
            return;
    ADD_FAILURE() << key(option) << " is not of the kind this call sets";
}

// The box's rule runs only when its value changes, as a click notification does; 2
// (greyed) leaves the governed controls as they are.
void FakeOptionControls::applySwitch(Option option, int value)
{
    int& current = m_numbers[std::size_t(option)];
    if (current == value)
        return;
    current = value;
    for (const DependentRule& rule : kDependentRules) {
        // Going from 1 to 2 keeps the governed controls enabled, and a later 0 disables them.
        if (rule.box != option || (value != 0 && value != 1))
            continue;
        for (std::string_view control : rule.enabled) {
            if (control.empty())
                continue;
            if (value == 1)
                disabledControls.erase(std::string(control));
            else
                disabledControls.emplace(control);
        }
    }
}

void FakeOptionControls::applyChoice(Option option, bool selected)
{
    // Selecting clears the whole group first, so one choice remains set. Deselecting touches only
    // this option and can leave the group with none.
    if (selected)
        for (const OptionEntry& entry : kOptions)
            if (entry.kind == OptionKind::Choice && entry.group == entryOf(option).group)
                m_numbers[std::size_t(entry.id)] = 0;
    m_numbers[std::size_t(option)] = selected ? 1 : 0;
}

// Needs a valid game selection, because entries.at(game) has no fallback; selectByTextAt sets it
// just before the call.
void FakeOptionControls::gameRule()
{
    const int game = gameList.selected;
    const GameChoice choice = gameChoice(game, gameList.entries.at(game));
    // A choice without levels keeps the present level list and its selection, while launchEnabled
    // is updated either way.
    if (choice.levels)
        levelList = { *choice.levels, 0 };
    launchEnabled = choice.launchable;
}

FakeOptionControls::DropDown* FakeOptionControls::dropDown(Option list)
{
    switch (list) {
    case Option::Game:
        return &gameList;
    case Option::Level:
        return &levelList;
    case Option::Skill:
        return &skillList;
    case Option::SavegameSel:
        return &slotList;
    default:
        return nullptr;
    }
}

// The position option and the folder option lead to the same list, so callers may pass either;
// null tells them to fail the test.
FakeOptionControls::FileList* FakeOptionControls::fileList(Option option)
{
    switch (option) {
    case Option::PwadUse:
    case Option::PwadPath:
        return &pwadList;
    case Option::DehUse:
    case Option::DehPath:
        return &patchList;
    case Option::List3:
    case Option::DemoPath:
        return &demoList;
    default:
        return nullptr;
    }
}

} // namespace quarn::test
