#pragma once

// A stand-in for the main window's controls, for tests of the startup and Reset. It records
// every call in order (as text, e.g. "setSwitch(PWAD, 1)") and models what those callers
// depend on: the four drop-down lists with selection by text, the game rule that refills
// the level list and enables "Launch Game", the three file lists with their folders and
// enabled state, the switch rules of PWAD, DEH, SAVEGAME and ENABDEMO, group selection of
// choices and the savegame slot list. A call meant for another kind of option fails the
// test. throwAtCall makes one call throw before it has any effect.

#include "core/game_catalogue.h"
#include "core/launch_options.h"
#include "settings/option_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace quarn::test {

class FakeOptionControls final : public settings::OptionControls {
public:
    struct DropDown {
        QStringList entries;
        int selected = -1;
        QString selectedText() const { return selected >= 0 ? entries.at(selected) : QString(); }
    };
    struct FileList {
        QString folder; // "" is the current folder the list shows when created
        QStringList files;
        int selected = -1;
    };

    FakeOptionControls()
    {
        const OptionValues initial = OptionValues::initial();
        for (const OptionEntry& entry : kOptions) {
            m_numbers[std::size_t(entry.id)] = initial.number(entry.id);
            m_texts[std::size_t(entry.id)] = initial.text(entry.id);
        }
        // The controls that the four switch rules govern start disabled.
        for (const auto& [box, governed] : kGoverned)
            for (const char* control : governed)
                disabledControls.insert(control);
    }

    // --- What a test arranges ---------------------------------------------------------
    // The folders a file list can show and their matching files; a folder not in the map
    // cannot be listed, and setting it shows no files under that folder's text. The empty
    // text leaves the list unchanged.
    std::map<QString, QStringList> listings;
    // The slots whose file exists, per savegame folder; a folder not in the map has none.
    std::map<QString, std::set<int>> slotFiles;
    // The 0-based number of the call that throws; -1 for none.
    int throwAtCall = -1;

    // --- What the window holds --------------------------------------------------------
    DropDown gameList, levelList, skillList, slotList;
    FileList pwadList, patchList, demoList;
    QString savegameFolder;
    std::optional<QString> pickerFolder;   // set once the savegame picker has been created
    std::optional<QString> slotFillFolder; // the folder of the last slot list fill
    std::set<std::string> disabledControls;
    bool launchEnabled = true;
    mutable std::vector<std::string> log;

    int number(Option option) const { return m_numbers[std::size_t(option)]; }
    const QString& text(Option option) const { return m_texts[std::size_t(option)]; }
    bool controlEnabled(const std::string& control) const { return !disabledControls.contains(control); }

    // What the user does, without logging, for arranging a test: a click on a check box
    // (its rule runs as for setSwitch), choosing an option button, typing into a text box.
    void click(Option option, int value) { applySwitch(option, value); }
    void choose(Option option) { applyChoice(option, true); }
    void type(Option option, const QString& text) { m_texts[std::size_t(option)] = text; }

    // The logged calls of one method, in order.
    std::vector<std::string> callsOf(const std::string& method) const
    {
        std::vector<std::string> calls;
        for (const std::string& call : log)
            if (call.starts_with(method + "("))
                calls.push_back(call);
        return calls;
    }

    // --- OptionControls ---------------------------------------------------------------
    OptionValues values() const override
    {
        enter("values()");
        OptionValues values;
        for (const OptionEntry& entry : kOptions)
            values[entry.id] = { m_numbers[std::size_t(entry.id)], m_texts[std::size_t(entry.id)] };
        const auto put = [&](Option option, int selected, const QString& text) {
            values[option] = { selected, text };
        };
        put(Option::Game, gameList.selected, gameList.selectedText());
        put(Option::Level, levelList.selected, levelList.selectedText());
        put(Option::Skill, skillList.selected, skillList.selectedText());
        put(Option::SavegameSel, slotList.selected, slotList.selectedText());
        for (const auto& [position, folder, list] :
            { std::tuple { Option::PwadUse, Option::PwadPath, &pwadList },
                std::tuple { Option::DehUse, Option::DehPath, &patchList },
                std::tuple { Option::List3, Option::DemoPath, &demoList } }) {
            put(position, list->selected, list->selected >= 0 ? list->files.at(list->selected) : QString());
            put(folder, 0, list->folder);
        }
        put(Option::SavePath, 0, savegameFolder);
        return values;
    }

    void setSwitch(Option option, int value) override
    {
        enter("setSwitch(" + key(option) + ", " + std::to_string(value) + ")");
        expectKind(option, { OptionKind::Switch });
        EXPECT_TRUE(value >= 0 && value <= 2) << key(option) << " set to " << value;
        applySwitch(option, value);
    }

    void setChoice(Option option, bool selected) override
    {
        enter("setChoice(" + key(option) + ", " + (selected ? "1" : "0") + ")");
        expectKind(option, { OptionKind::Choice });
        applyChoice(option, selected);
    }

    void setText(Option option, const QString& text) override
    {
        enter("setText(" + key(option) + ", \"" + text.toStdString() + "\")");
        expectKind(option, { OptionKind::NumberText, OptionKind::FreeText });
        m_texts[std::size_t(option)] = text;
    }

    void selectByTextAt(Option list, int position) override
    {
        enter("selectByTextAt(" + key(list) + ", " + std::to_string(position) + ")");
        DropDown* dropDown = this->dropDown(list);
        if (!dropDown) {
            ADD_FAILURE() << key(list) << " is not a drop-down list";
            return;
        }
        if (position < 0 || position >= dropDown->entries.size())
            return;
        const int found = int(dropDown->entries.indexOf(dropDown->entries.at(position)));
        if (found == dropDown->selected)
            return;
        dropDown->selected = found;
        if (list == Option::Game)
            gameRule();
    }

    void selectFilePosition(Option list, int position) override
    {
        enter("selectFilePosition(" + key(list) + ", " + std::to_string(position) + ")");
        FileList* files = fileList(list);
        if (!files) {
            ADD_FAILURE() << key(list) << " is not a file list";
            return;
        }
        if (position >= -1 && position < files->files.size())
            files->selected = position;
    }

    bool isEnabled(Option option) const override
    {
        enter("isEnabled(" + key(option) + ")");
        return controlEnabled(std::string(entryOf(option).control));
    }

    void readFolderAhead(Option option, const QString& folder) override
    {
        enter("readFolderAhead(" + key(option) + ", \"" + folder.toStdString() + "\")");
        if (option != Option::SavePath && !fileList(option))
            ADD_FAILURE() << key(option) << " is not a folder";
    }

    void setFolder(Option option, const QString& folder) override
    {
        enter("setFolder(" + key(option) + ", \"" + folder.toStdString() + "\")");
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
        files->selected = -1;
    }

    void fillGameList(const QStringList& captions) override
    {
        enter("fillGameList(" + std::to_string(captions.size()) + ")");
        gameList = { captions, -1 };
    }

    void fillSkillList(const QStringList& captions) override
    {
        enter("fillSkillList(" + std::to_string(captions.size()) + ")");
        skillList = { captions, -1 };
    }

    void prepareSavegamePicker(const QString& folder) override
    {
        enter("prepareSavegamePicker(\"" + folder.toStdString() + "\")");
        pickerFolder = folder;
    }

    void fillSavegameSlots(const QString& folder) override
    {
        enter("fillSavegameSlots(\"" + folder.toStdString() + "\")");
        const auto found = slotFiles.find(folder);
        slotList.entries.clear();
        for (int slot = 0; slot < 8; ++slot) {
            const bool present = found != slotFiles.end() && found->second.contains(slot);
            slotList.entries.append(
                present ? QStringLiteral("SaveGame %1").arg(slot) : GameCatalogue::placeholder());
        }
        slotList.selected = 0;
        slotFillFolder = folder;
    }

private:
    struct Governed {
        Option box;
        std::vector<const char*> controls;
    };
    inline static const std::vector<Governed> kGoverned {
        { Option::Pwad, { "File1" } },
        { Option::Deh, { "File2" } },
        { Option::Savegame, { "Combo4" } },
        { Option::EnabDemo,
            { "Option13", "Option14", "Option15", "Option16", "Text8", "File3", "Command8" } },
    };

    static std::string key(Option option)
    {
        return std::string(entryOf(option).key.empty() ? entryOf(option).control : entryOf(option).key);
    }

    void enter(const std::string& call) const
    {
        log.push_back(call);
        if (m_calls++ == throwAtCall)
            throw std::runtime_error("injected failure in " + call);
    }

    void expectKind(Option option, std::initializer_list<OptionKind> kinds) const
    {
        for (OptionKind kind : kinds)
            if (entryOf(option).kind == kind)
                return;
        ADD_FAILURE() << key(option) << " is not of the kind this call sets";
    }

    // The box's rule runs only when its value changes, as a click notification does; 2
    // (greyed) leaves the governed controls as they are.
    void applySwitch(Option option, int value)
    {
        int& current = m_numbers[std::size_t(option)];
        if (current == value)
            return;
        current = value;
        for (const auto& [box, governed] : kGoverned) {
            if (box != option || (value != 0 && value != 1))
                continue;
            for (const char* control : governed) {
                if (value == 1)
                    disabledControls.erase(control);
                else
                    disabledControls.insert(control);
            }
        }
    }

    void applyChoice(Option option, bool selected)
    {
        if (selected)
            for (const OptionEntry& entry : kOptions)
                if (entry.kind == OptionKind::Choice && entry.group == entryOf(option).group)
                    m_numbers[std::size_t(entry.id)] = 0;
        m_numbers[std::size_t(option)] = selected ? 1 : 0;
    }

    // The game rule: a game row refills the level list and selects its first level;
    // "(NONE)" keeps it; "Launch Game" follows the caption.
    void gameRule()
    {
        const int game = gameList.selected;
        if (const auto captions = GameCatalogue::LevelCaptions(game))
            levelList = { *captions, 0 };
        launchEnabled = GameCatalogue::IsLaunchable(gameList.entries.at(game));
    }

    DropDown* dropDown(Option list)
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

    FileList* fileList(Option option)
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

    std::array<int, kOptionCount> m_numbers {};
    std::array<QString, kOptionCount> m_texts {};
    mutable int m_calls = 0;
};

} // namespace quarn::test
