#pragma once

// Every option of the main window, named by its settings key. The table kOptions lists
// them once, in the order the save writes them (the store's readers depend on nothing
// else, but the save, the startup and Reset all walk this table rather than repeating
// key lists). OptionValues is what the window holds at one moment; the command line and
// the save read it.

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace quarn {

enum class OptionKind {
    Switch,       // check box: 0 off, 1 on, 2 greyed (counts as off)
    Choice,       // option button in a group; 1 selected, 0 not
    NumberText,   // free text the user types, never validated
    ListPosition, // 0-based selected entry, -1 for none
    Folder,       // a folder path text
    FreeText,     // Text8, the demo name; never stored
};

enum class ChoiceGroup { None, ScreenSize, BitDepth, DemoMode };

// In save order; Text8 (no key) comes last.
// clang-format off
enum class Option {
    Pwad, NoMonsters, FastMonsters, Respawn, Avg, Turbo, Txt6, Timer, Txt5, NoMmx, Heapsize, Txt3,
    NoMus, NoSfx, NoTrans, Deh, Savegame, EnabDemo, MaxDemoSize, MaxDemoParm, CloseLauncherOnLaunch,
    SaveSettingsOnExit, Op1, Op2, Op3, Op4, Op5, Txt1, Txt2, Op6, Txt4, Op7, Op8, Op9, Op10, Op11, Op12,
    Op13, Op14, List3, Op15, Op16, Game, Level, Skill, SavegameSel, PwadUse, DehUse, PwadPath, DehPath,
    SavePath, DemoPath, Text8,
};
// clang-format on

inline constexpr int kOptionCount = int(Option::Text8) + 1; // 52 keyed options and Text8
inline constexpr int kKeyedOptionCount = kOptionCount - 1;

struct OptionEntry {
    Option id;
    std::string_view key;     // settings key; empty for Text8
    std::string_view control; // object name of the control that holds it
    std::string_view caption; // caption of the control, empty when it has none
    OptionKind kind;
    ChoiceGroup group;
    std::string_view initial;                    // what the window holds when created
    std::optional<std::string_view> loadDefault; // startup's text for an absent key
    std::optional<std::string_view> reset;       // what Reset sets; nullopt: Reset leaves it alone
};

using namespace std::string_view_literals;
inline constexpr auto kNoReset = std::nullopt;

// Folders: an empty initial text of PWADPATH, DEHPATH and DEMOPATH stands for the current
// folder that a file list shows when created.
// clang-format off
inline constexpr std::array<OptionEntry, kOptionCount> kOptions { {
    { Option::Pwad, "PWAD", "Check1", "Use Custom PWAD", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::NoMonsters, "NOMONSTERS", "Check2", "No Monsters", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::FastMonsters, "FASTMONSTERS", "Check3", "Fast Monsters", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Respawn, "RESPAWN", "Check4", "Respawn Monsters", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Avg, "AVG", "Check5", "Austin Virtual Gaming Mode", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Turbo, "TURBO", "Check6", "Turbo:", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Txt6, "TXT6", "Text6", "", OptionKind::NumberText, ChoiceGroup::None, "100", "100"sv, "100"sv },
    { Option::Timer, "TIMER", "Check7", "Timer:", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Txt5, "TXT5", "Text5", "", OptionKind::NumberText, ChoiceGroup::None, "20", "20"sv, "20"sv },
    { Option::NoMmx, "NOMMX", "Check8", "No MMX", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Heapsize, "HEAPSIZE", "Check9", "Heapsize:", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Txt3, "TXT3", "Text3", "", OptionKind::NumberText, ChoiceGroup::None, "8", "8"sv, "8"sv },
    { Option::NoMus, "NOMUS", "Check10", "No Music", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::NoSfx, "NOSFX", "Check11", "No Sound FX", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::NoTrans, "NOTRANS", "Check12", "No Transcluency", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Deh, "DEH", "Check13", "DeHackEd Patch", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::Savegame, "SAVEGAME", "Check14", "Savegame Slot (0-7)", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, "0"sv },
    { Option::EnabDemo, "ENABDEMO", "Check15", "Enable Demo Options", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, kNoReset },
    { Option::MaxDemoSize, "MAXDEMOSIZE", "Check16", "Maximum Demo Size:", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, kNoReset },
    { Option::MaxDemoParm, "MAXDEMOPARM", "Text7", "", OptionKind::NumberText, ChoiceGroup::None, "128", "128"sv, kNoReset },
    { Option::CloseLauncherOnLaunch, "CloseLauncherOnLaunch", "Check17", "Close Launcher on launch", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, kNoReset },
    { Option::SaveSettingsOnExit, "SaveSettingsOnExit", "Check18", "Save Settings on exit", OptionKind::Switch, ChoiceGroup::None, "0", "0"sv, kNoReset },
    { Option::Op1, "OP1", "Option1", "320 x 200", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "1"sv, "1"sv },
    { Option::Op2, "OP2", "Option2", "320 x 240", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Op3, "OP3", "Option3", "640 x 400", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Op4, "OP4", "Option4", "640 x 480", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Op5, "OP5", "Option5", "Custom:", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Txt1, "TXT1", "Text1", "", OptionKind::NumberText, ChoiceGroup::None, "640", "640"sv, "640"sv },
    { Option::Txt2, "TXT2", "Text2", "", OptionKind::NumberText, ChoiceGroup::None, "480", "480"sv, "480"sv },
    { Option::Op6, "OP6", "Option6", "Custom:", OptionKind::Choice, ChoiceGroup::BitDepth, "0", "0"sv, "0"sv },
    { Option::Txt4, "TXT4", "Text4", "", OptionKind::NumberText, ChoiceGroup::None, "8", "8"sv, "8"sv },
    { Option::Op7, "OP7", "Option7", "32 bit", OptionKind::Choice, ChoiceGroup::BitDepth, "0", "0"sv, "0"sv },
    { Option::Op8, "OP8", "Option8", "24 bit", OptionKind::Choice, ChoiceGroup::BitDepth, "0", "0"sv, "0"sv },
    { Option::Op9, "OP9", "Option9", "8 bit (default)", OptionKind::Choice, ChoiceGroup::BitDepth, "0", "1"sv, "1"sv },
    { Option::Op10, "OP10", "Option10", "16 bit", OptionKind::Choice, ChoiceGroup::BitDepth, "0", "0"sv, "0"sv },
    { Option::Op11, "OP11", "Option11", "800 x 600", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Op12, "OP12", "Option12", "1024 x 768", OptionKind::Choice, ChoiceGroup::ScreenSize, "0", "0"sv, "0"sv },
    { Option::Op13, "OP13", "Option13", "Record Demo:", OptionKind::Choice, ChoiceGroup::DemoMode, "1", "0"sv, kNoReset },
    { Option::Op14, "OP14", "Option14", "Play Demo", OptionKind::Choice, ChoiceGroup::DemoMode, "0", "0"sv, kNoReset },
    { Option::List3, "LIST3", "File3", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "0"sv, kNoReset },
    { Option::Op15, "OP15", "Option15", "FastDemo", OptionKind::Choice, ChoiceGroup::DemoMode, "0", "0"sv, kNoReset },
    { Option::Op16, "OP16", "Option16", "TimeDemo", OptionKind::Choice, ChoiceGroup::DemoMode, "0", "0"sv, kNoReset },
    { Option::Game, "Game", "Combo1", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "0"sv, "0"sv },
    { Option::Level, "LEVEL", "Combo2", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "0"sv, "0"sv },
    { Option::Skill, "SKILL", "Combo3", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "0"sv, "0"sv },
    { Option::SavegameSel, "SAVEGAMESEL", "Combo4", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "0"sv, kNoReset },
    { Option::PwadUse, "PWADUSE", "File1", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "-1"sv, kNoReset },
    { Option::DehUse, "DEHUSE", "File2", "", OptionKind::ListPosition, ChoiceGroup::None, "-1", "-1"sv, kNoReset },
    { Option::PwadPath, "PWADPATH", "File1", "", OptionKind::Folder, ChoiceGroup::None, "", ""sv, kNoReset },
    { Option::DehPath, "DEHPATH", "File2", "", OptionKind::Folder, ChoiceGroup::None, "", ""sv, kNoReset },
    { Option::SavePath, "SAVEPATH", "Label19", "", OptionKind::Folder, ChoiceGroup::None, "", ""sv, kNoReset },
    { Option::DemoPath, "DEMOPATH", "File3", "", OptionKind::Folder, ChoiceGroup::None, "", ""sv, kNoReset },
    { Option::Text8, "", "Text8", "", OptionKind::FreeText, ChoiceGroup::None, "", std::nullopt, kNoReset },
} };

// clang-format on
constexpr const OptionEntry& entryOf(Option option) { return kOptions[std::size_t(option)]; }

// The table is indexed by Option; keep the two in step.
static_assert([] {
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (std::size_t(kOptions[i].id) != i)
            return false;
    return true;
}());

QString keyOf(Option option);
QString controlOf(Option option);

// The value of one option as the window holds it. number: the switch value, 1/0 for a
// choice, or the list position; text: the typed text, the folder path, or the text of the
// selected list entry (the file name for a file list, "" when nothing is selected).
struct OptionValue {
    int number = 0;
    QString text;
};

class OptionValues {
public:
    // The values of a freshly created window, before the startup runs.
    static OptionValues initial();

    OptionValue& operator[](Option option) { return m_values[std::size_t(option)]; }
    const OptionValue& operator[](Option option) const { return m_values[std::size_t(option)]; }

    int number(Option option) const { return (*this)[option].number; }
    const QString& text(Option option) const { return (*this)[option].text; }
    // A switch or a choice counts only at exactly 1; a greyed switch (2) is off.
    bool on(Option option) const { return number(option) == 1; }

private:
    std::array<OptionValue, kOptionCount> m_values {};
};

} // namespace quarn
