#include "settings/startup.h"

#include "core/game_catalogue.h"

#include "core/table_text.h"
#include "settings/stored_number.h"

#include <array>
#include <utility>

namespace quarn::settings {
namespace {

// Every step of the load is on its own: whatever one of them throws is swallowed, so that
// a broken store entry, folder or list never keeps the window from opening.
template <class Step> void Tolerant(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

std::vector<Option> EntriesBetween(Option first, Option last, std::initializer_list<OptionKind> kinds)
{
    std::vector<Option> options;
    for (std::size_t i = std::size_t(first); i <= std::size_t(last); ++i)
        for (OptionKind kind : kinds)
            if (kOptions[i].kind == kind)
                options.push_back(kOptions[i].id);
    return options;
}

QString LoadDefault(Option option)
{
    return TableText(entryOf(option).loadDefault.value_or(std::string_view()));
}

// The save writes the game under "Game"; the load asks for "GAME", which finds it only
// because the store ignores letter case.
QString ReadKey(Option option)
{
    return option == Option::Game ? keyOf(option).toUpper() : keyOf(option);
}

// The stored text of an option, or its load default when absent. A read that fails leaves
// the text empty, which gives no number.
QString ReadText(const SettingsStore& store, Option option)
{
    QString text;
    Tolerant([&] { text = store.read(ReadKey(option), LoadDefault(option)); });
    return text;
}

// Text that gives no number counts as 0.
int ReadNumber(const SettingsStore& store, Option option)
{
    int number = 0;
    Tolerant([&] {
        if (const auto parsed = ParseStoredNumber(ReadText(store, option)))
            number = *parsed;
    });
    return number;
}

// A file list's position, over the whole range a list can show; no number counts as 0.
int ReadFilePosition(const SettingsStore& store, Option option)
{
    int position = 0;
    Tolerant([&] {
        if (const auto parsed = ParseStoredPosition(ReadText(store, option)))
            position = *parsed;
    });
    return position;
}

// A switch takes only the values a check box can hold; anything else leaves it off.
int SwitchValue(int number)
{
    return number >= 0 && number <= 2 ? number : 0;
}

void Apply(OptionControls& controls, Option option, int number)
{
    switch (entryOf(option).kind) {
    case OptionKind::Switch:
        controls.setSwitch(option, SwitchValue(number));
        break;
    case OptionKind::Choice:
        controls.setChoice(option, number != 0);
        break;
    case OptionKind::NumberText:
        controls.setText(option, QString::number(number));
        break;
    default:
        break;
    }
}

} // namespace

QString StoredText(const SettingsStore& store, Option option)
{
    return ReadText(store, option);
}

std::vector<Option> StartupSwitchOrder()
{
    return EntriesBetween(
        Option::Pwad, Option::SaveSettingsOnExit, { OptionKind::Switch, OptionKind::NumberText });
}

std::vector<Option> StartupChoiceOrder()
{
    return EntriesBetween(Option::Op1, Option::Op16, { OptionKind::Choice, OptionKind::NumberText });
}

void RunStartup(OptionControls& controls, const SettingsStore& store, const platform::Files& files)
{
    namespace Games = GameCatalogue;

    // The game list: one entry per game, its title when its IWAD is in the current folder.
    Games::Presence present {};
    const QStringList iwads = Games::PresenceFiles();
    for (int game = 0; game < Games::kGameCount; ++game)
        Tolerant([&] { present[std::size_t(game)] = files.findFile(QString(), iwads.at(game)).has_value(); });
    Tolerant([&] { controls.fillGameList(Games::GameListCaptions(present)); });

    const QString pwadPath = ReadText(store, Option::PwadPath);
    const QString dehPath = ReadText(store, Option::DehPath);
    const QString savePath = ReadText(store, Option::SavePath);
    // The demo folder is shown only after the lists are selected, but it is read here with
    // the others: a read of the store changes nothing, and so all four folders are read
    // side by side, off the window's thread, while the steps before their use run. Each
    // use below waits for its own folder, no longer than the window's bound.
    const QString demoPath = ReadText(store, Option::DemoPath);
    for (const auto& ahead : { std::pair { Option::PwadPath, pwadPath }, std::pair { Option::DehPath, dehPath },
             std::pair { Option::SavePath, savePath }, std::pair { Option::DemoPath, demoPath } })
        Tolerant([&] { controls.readFolderAhead(ahead.first, ahead.second); });

    Tolerant([&] { controls.setFolder(Option::PwadPath, pwadPath); });
    Tolerant([&] { controls.setFolder(Option::DehPath, dehPath); });
    Tolerant([&] { controls.prepareSavegamePicker(savePath); });
    Tolerant([&] { controls.setFolder(Option::SavePath, savePath); });

    // The stored choices may deselect these again; with nothing stored they are the defaults.
    Tolerant([&] { controls.setChoice(Option::Op1, true); });
    Tolerant([&] { controls.setChoice(Option::Op9, true); });

    Tolerant([&] { controls.fillSkillList(Games::SkillCaptions()); });
    Tolerant([&] { controls.selectByTextAt(Option::Skill, 0); });

    const std::vector<Option> switches = StartupSwitchOrder();
    const std::vector<Option> choices = StartupChoiceOrder();
    std::array<int, kOptionCount> stored {};
    for (const std::vector<Option>* group : { &switches, &choices })
        for (Option option : *group)
            stored[std::size_t(option)] = ReadNumber(store, option);

    const QString demoPosition = ReadText(store, Option::List3);
    const int pwadUse = ReadFilePosition(store, Option::PwadUse);
    const int dehUse = ReadFilePosition(store, Option::DehUse);

    // The game first: its rule refills the level list that LEVEL then indexes.
    for (Option list : { Option::Game, Option::Level, Option::Skill }) {
        const int position = ReadNumber(store, list);
        Tolerant([&] { controls.selectByTextAt(list, position); });
    }

    Tolerant([&] { controls.setFolder(Option::DemoPath, demoPath); });
    // The save wrote LIST3 as a position within the demo folder's listing, so it is applied
    // once that folder shows; text that gives no number leaves the list as it is.
    Tolerant([&] {
        if (const auto position = ParseStoredPosition(demoPosition))
            controls.selectFilePosition(Option::List3, *position);
    });

    for (const std::vector<Option>* group : { &switches, &choices })
        for (Option option : *group)
            Tolerant([&] { Apply(controls, option, stored[std::size_t(option)]); });

    // A file list is enabled here only when its switch came back as 1; PWADUSE and DEHUSE
    // kept from an earlier save with the switch off are not applied.
    Tolerant([&] {
        if (controls.isEnabled(Option::PwadUse))
            controls.selectFilePosition(Option::PwadUse, pwadUse);
    });
    Tolerant([&] {
        if (controls.isEnabled(Option::DehUse))
            controls.selectFilePosition(Option::DehUse, dehUse);
    });

    Tolerant([&] { controls.fillSavegameSlots(savePath); });
    // The stored slot indexes the list just filled; before the fill there is nothing to select.
    const int slot = ReadNumber(store, Option::SavegameSel);
    Tolerant([&] { controls.selectByTextAt(Option::SavegameSel, slot); });
}

} // namespace quarn::settings
