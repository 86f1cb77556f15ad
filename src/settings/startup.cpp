#include "settings/startup.h"

#include "core/game_catalogue.h"

#include <optional>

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

// Selects the stored file by its name when the list shows it; otherwise by position.
void selectStoredFile(
    OptionControls& controls, Option list, const QString& name, const std::optional<int>& position)
{
    if (!name.isEmpty() && controls.selectFileNamed(list, name))
        return;
    if (position)
        controls.selectFilePosition(list, *position);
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

void runStartup(OptionControls& controls, const StoredSettings& stored, const platform::Files& files)
{
    runStartup(controls, stored, presentGames(files));
}

void runStartup(
    OptionControls& controls, const StoredSettings& stored, const GameCatalogue::Presence& present)
{
    namespace Games = GameCatalogue;

    // The game list: one entry per game, its title when its IWAD is in the current folder.
    tolerant([&] { controls.fillGameList(Games::GameListCaptions(present)); });

    const QString& pwadPath = stored.text(Option::PwadPath);
    const QString& dehPath = stored.text(Option::DehPath);
    const QString& savePath = stored.text(Option::SavePath);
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
    // A file list's position over the whole range a list can show; no number counts as 0.
    const int pwadUse = stored.filePosition(Option::PwadUse).value_or(0);
    const int dehUse = stored.filePosition(Option::DehUse).value_or(0);

    // The game first: its rule refills the level list that LEVEL then indexes.
    for (Option list : { Option::Game, Option::Level, Option::Skill })
        tolerant([&] { controls.selectByTextAt(list, stored.number(list)); });

    tolerant([&] { controls.setFolder(Option::DemoPath, stored.text(Option::DemoPath)); });
    // The save wrote LIST3 as a position within the demo folder's listing, so it is applied
    // once that folder shows; text that gives no number leaves the list as it is.
    tolerant([&] {
        selectStoredFile(
            controls, Option::List3, stored.fileName(Option::List3), stored.filePosition(Option::List3));
    });

    for (const std::vector<Option>* group : { &switches, &choices })
        for (Option option : *group)
            tolerant([&] { applyStored(controls, option, stored.number(option)); });

    // A file list is enabled here only when its switch came back as 1; PWADUSE and DEHUSE
    // kept from an earlier save with the switch off are not applied.
    tolerant([&] {
        if (controls.isEnabled(Option::PwadUse))
            selectStoredFile(controls, Option::PwadUse, stored.fileName(Option::PwadUse), pwadUse);
    });
    tolerant([&] {
        if (controls.isEnabled(Option::DehUse))
            selectStoredFile(controls, Option::DehUse, stored.fileName(Option::DehUse), dehUse);
    });

    tolerant([&] { controls.FillSavegameSlots(savePath); });
    // The stored slot indexes the list just filled; before the fill there is nothing to select.
    tolerant([&] { controls.selectByTextAt(Option::SavegameSel, stored.number(Option::SavegameSel)); });
}

} // namespace quarn::settings
