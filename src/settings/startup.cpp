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
template <class Step> void tolerant(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

std::vector<Option> entriesBetween(Option first, Option last, std::initializer_list<OptionKind> kinds)
{
    std::vector<Option> options;
    for (std::size_t i = std::size_t(first); i <= std::size_t(last); ++i)
        for (OptionKind kind : kinds)
            if (kOptions[i].kind == kind)
                options.push_back(kOptions[i].id);
    return options;
}

QString loadDefault(Option option)
{
    return tableText(entryOf(option).loadDefault.value_or(std::string_view()));
}

// The save writes the game under "Game"; the load asks for "GAME", which finds it only
// because the store ignores letter case.
QString readKey(Option option) { return option == Option::Game ? keyOf(option).toUpper() : keyOf(option); }

// The stored text of an option, or its load default when absent. A read that fails leaves
// the text empty, which gives no number.
QString readText(const SettingsStore& store, Option option)
{
    QString text;
    tolerant([&] { text = store.read(readKey(option), loadDefault(option)); });
    return text;
}

// Text that gives no number counts as 0.
int readNumber(const SettingsStore& store, Option option)
{
    int number = 0;
    tolerant([&] {
        if (const auto parsed = ParseStoredNumber(readText(store, option)))
            number = *parsed;
    });
    return number;
}

// A file list's position, over the whole range a list can show; no number counts as 0.
int readFilePosition(const SettingsStore& store, Option option)
{
    int position = 0;
    tolerant([&] {
        if (const auto parsed = parseStoredPosition(readText(store, option)))
            position = *parsed;
    });
    return position;
}

// A switch takes only the values a check box can hold; anything else leaves it off.
int storedSwitch(int number) { return number >= 0 && number <= 2 ? number : 0; }

void applyStored(OptionControls& controls, Option option, int number)
{
    switch (entryOf(option).kind) {
    case OptionKind::Switch:
        controls.setSwitch(option, storedSwitch(number));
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

QString storedText(const SettingsStore& store, Option option) { return readText(store, option); }

int storedFilePosition(const SettingsStore& store, Option option)
{
    return parseStoredPosition(readText(store, option)).value_or(-1);
}

std::vector<Option> startupSwitchOrder()
{
    return entriesBetween(
        Option::Pwad, Option::SaveSettingsOnExit, { OptionKind::Switch, OptionKind::NumberText });
}

std::vector<Option> startupChoiceOrder()
{
    return entriesBetween(Option::Op1, Option::Op16, { OptionKind::Choice, OptionKind::NumberText });
}

GameCatalogue::Presence presentGames(const platform::Files& files)
{
    GameCatalogue::Presence present {};
    const QStringList iwads = GameCatalogue::PresenceFiles();
    try {
        const std::vector<std::optional<QString>> found = files.findFiles(QString(), iwads);
        for (std::size_t game = 0; game < present.size() && game < found.size(); ++game)
            present[game] = found[game].has_value();
    } catch (...) {
        // Each presence test is a step of its own: one that fails counts as a missing file.
        for (std::size_t game = 0; game < present.size(); ++game)
            tolerant(
                [&] { present[game] = files.findFile(QString(), iwads.at(qsizetype(game))).has_value(); });
    }
    return present;
}

void runStartup(OptionControls& controls, const SettingsStore& store, const platform::Files& files)
{
    runStartup(controls, store, presentGames(files));
}

void runStartup(OptionControls& controls, const SettingsStore& store, const GameCatalogue::Presence& present)
{
    namespace Games = GameCatalogue;

    // The game list: one entry per game, its title when its IWAD is in the current folder.
    tolerant([&] { controls.fillGameList(Games::GameListCaptions(present)); });

    const QString pwadPath = readText(store, Option::PwadPath);
    const QString dehPath = readText(store, Option::DehPath);
    const QString savePath = readText(store, Option::SavePath);
    // The demo folder is shown only after the lists are selected, but it is read here with
    // the others: a read of the store changes nothing, and so all four folders are read
    // side by side, off the window's thread, while the steps before their use run. Each
    // use below waits for its own folder, no longer than the window's bound.
    const QString demoPath = readText(store, Option::DemoPath);
    for (const auto& ahead :
        { std::pair { Option::PwadPath, pwadPath }, std::pair { Option::DehPath, dehPath },
            std::pair { Option::SavePath, savePath }, std::pair { Option::DemoPath, demoPath } })
        tolerant([&] { controls.readFolderAhead(ahead.first, ahead.second); });

    tolerant([&] { controls.setFolder(Option::PwadPath, pwadPath); });
    tolerant([&] { controls.setFolder(Option::DehPath, dehPath); });
    tolerant([&] { controls.prepareSavegamePicker(savePath); });
    tolerant([&] { controls.setFolder(Option::SavePath, savePath); });

    // The stored choices may deselect these again; with nothing stored they are the defaults.
    tolerant([&] { controls.setChoice(Option::Op1, true); });
    tolerant([&] { controls.setChoice(Option::Op9, true); });

    tolerant([&] { controls.fillSkillList(Games::SkillCaptions()); });
    tolerant([&] { controls.selectByTextAt(Option::Skill, 0); });

    const std::vector<Option> switches = startupSwitchOrder();
    const std::vector<Option> choices = startupChoiceOrder();
    std::array<int, kOptionCount> stored {};
    for (const std::vector<Option>* group : { &switches, &choices })
        for (Option option : *group)
            stored[std::size_t(option)] = readNumber(store, option);

    const QString demoPosition = readText(store, Option::List3);
    const int pwadUse = readFilePosition(store, Option::PwadUse);
    const int dehUse = readFilePosition(store, Option::DehUse);

    // The game first: its rule refills the level list that LEVEL then indexes.
    for (Option list : { Option::Game, Option::Level, Option::Skill }) {
        const int position = readNumber(store, list);
        tolerant([&] { controls.selectByTextAt(list, position); });
    }

    tolerant([&] { controls.setFolder(Option::DemoPath, demoPath); });
    // The save wrote LIST3 as a position within the demo folder's listing, so it is applied
    // once that folder shows; text that gives no number leaves the list as it is.
    tolerant([&] {
        if (const auto position = parseStoredPosition(demoPosition))
            controls.selectFilePosition(Option::List3, *position);
    });

    for (const std::vector<Option>* group : { &switches, &choices })
        for (Option option : *group)
            tolerant([&] { applyStored(controls, option, stored[std::size_t(option)]); });

    // A file list is enabled here only when its switch came back as 1; PWADUSE and DEHUSE
    // kept from an earlier save with the switch off are not applied.
    tolerant([&] {
        if (controls.isEnabled(Option::PwadUse))
            controls.selectFilePosition(Option::PwadUse, pwadUse);
    });
    tolerant([&] {
        if (controls.isEnabled(Option::DehUse))
            controls.selectFilePosition(Option::DehUse, dehUse);
    });

    tolerant([&] { controls.fillSavegameSlots(savePath); });
    // The stored slot indexes the list just filled; before the fill there is nothing to select.
    const int slot = readNumber(store, Option::SavegameSel);
    tolerant([&] { controls.selectByTextAt(Option::SavegameSel, slot); });
}

} // namespace quarn::settings
