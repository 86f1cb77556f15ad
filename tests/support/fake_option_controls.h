#pragma once

// A stand-in for the main window's controls, for tests of the startup and Reset. It records
// every call in order (as text, e.g. "setSwitch(PWAD, 1)") and models what those callers
// depend on: the four drop-down lists with selection by text, the game rule that refills
// the level list and enables "Launch Game", the three file lists with their folders and
// enabled state, the switch rules of PWAD, DEH, SAVEGAME and ENABDEMO (both rules walked
// from core/control_rules.h, as the window walks them), group selection of choices and the
// savegame slot list. A call meant for another kind of option fails the
// test. throwAtCall makes one call throw before it has any effect.

#include "core/launch_options.h"
#include "settings/option_controls.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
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

    FakeOptionControls();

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
    std::vector<std::string> callsOf(const std::string& method) const;

    // --- OptionControls ---------------------------------------------------------------
    OptionValues values() const override;
    void setSwitch(Option option, int value) override;
    void setChoice(Option option, bool selected) override;
    void setText(Option option, const QString& text) override;
    void selectByTextAt(Option list, int position) override;
    void selectFilePosition(Option list, int position) override;
    bool selectFileNamed(Option list, const QString& name) override;
    bool isEnabled(Option option) const override;
    void setFolder(Option option, const QString& folder) override;
    void fillGameList(const QStringList& captions) override;
    void fillSkillList(const QStringList& captions) override;
    void prepareSavegamePicker(const QString& folder) override;
    void FillSavegameSlots(const QString& folder) override;

private:
    static std::string key(Option option);
    void enter(const std::string& call) const;
    void expectKind(Option option, std::initializer_list<OptionKind> kinds) const;
    void applySwitch(Option option, int value);
    void applyChoice(Option option, bool selected);
    void gameRule();
    DropDown* dropDown(Option list);
    FileList* fileList(Option option);

    std::array<int, kOptionCount> m_numbers {};
    std::array<QString, kOptionCount> m_texts {};
    mutable int m_calls = 0;
};

} // namespace quarn::test
