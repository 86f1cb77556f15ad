#pragma once

// Form1, the launcher's one main window. Its controls are the only place the option
// values live during a run: every action reads them when it runs (values()), and the
// startup and Reset write them through settings::OptionControls, which behaves like the
// user's own clicks, control-state rules included.

#include "core/game_catalogue.h"
#include "platform/platform.h"
#include "settings/option_controls.h"
#include "settings/stored_settings.h"
#include "ui/main_window/file_drop.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/folder_read.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class Form1;
}

namespace quarn::settings {
class SettingsStore;
}

namespace quarn::ui {

class FileList;
class Form1Controls;
class FolderPickers;
enum class PickerKind;

class MainWindow final : public QWidget, public settings::OptionControls {
    Q_OBJECT
public:
    MainWindow(const platform::Platform& platform, settings::SettingsStore& store, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the startup and shows the window, centred, on its first tab.
    void start();
    // Runs the startup alone, for a window that is not to be shown. The game folder's
    // presence is waited for no longer than the read bound; a late answer fills the list.
    void restore();

    // Whether a launch ended the launcher at once (which skips the termination step).
    bool endedAtOnce() const { return m_endedAtOnce; }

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

signals:
    // The game folder's late answer has come; emitted from the thread that read it.
    void lateGamesFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The folders of the file lists may have changed while the window was not active (a
    // demo recorded, a patch copied in): they are listed anew when it is active again.
    void changeEvent(QEvent* event) override;
    // A PWAD, patch or demo file dropped onto the window goes to its list, as if chosen
    // there; anything else is refused, and the pointer says so while it is dragged.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The four buttons' handlers, connected by their addresses.
    void launchGame();
    void saveSettings();
    // "Reset to Defaults" (Command3).
    void resetToDefaults();
    // "Exit" (Command4).
    void exitProgram();

    // The listings of the PWAD, patch and demo folders, in that order.
    using StoredListings = std::array<FileList::Listing, 3>;

    // The steps of building the window, in their order.
    StoredListings readStoredFoldersAhead();
    void buildControls();
    void takeStoredListings(StoredListings& listings);
    void groupOptionButtons();
    void layOut();
    void connectButtons();

    void completeAfterFirstSight();
    void preparePendingSavegamePicker();
    void openPicker(PickerKind kind);

    // The termination step, run when the window is closed through its frame.
    void terminate();
    void showMessage(const QString& message, const QString& details = {});
    // The box of an engine that ended soon after its start, with a button that opens the log.
    void showEngineFailure(const QString& message, const QString& details);
    // "Copy Command Line" of the "Launch Game" button's context menu.
    void copyCommandLine() const;
    bool saveAll();
    void endAtOnce();
    void folderChosen(PickerKind kind, const QString& folder);
    void readSavegameFolderAhead(const QString& folder);
    // Runs, queued, on lateGamesFinished, once the game folder has answered after the window
    // gave up on it: the game list shows the games found.
    void takeLateGames();

    std::unique_ptr<Ui::Form1> m_ui;
    std::unique_ptr<Form1Controls> m_controls;
    platform::Platform m_platform;
    settings::SettingsStore& m_store;
    // The store as it was when the window was made: its folders are read from it ahead of
    // their use, and the startup applies it.
    const settings::StoredSettings m_stored;
    FolderPickers* m_pickers;
    // The slot files' tests of a savegame folder, started ahead of the slot list's fill.
    FolderRead<QStringList> m_slotRead;
    // The IWAD files' presence in the game folder, read once, from the window's building on.
    platform::Deferred<GameCatalogue::Presence> m_gamesRead;
    // The game and level positions the startup left, while the game folder has not answered.
    std::pair<int, int> m_startupGameAndLevel { -1, -1 };
    // The savegame picker's folder, while the picker waits to be made.
    std::optional<QString> m_savegamePickerFolder;
    bool m_seen = false; // the window has been exposed
    bool m_endedAtOnce = false;
    // The file of the drag over the window, when it is one the window takes.
    std::optional<DroppedFile> m_draggedFile;
    // Whether the window has been inactive since it was shown, so that activation means
    // coming back to it.
    bool m_wasInactive = false;
};

} // namespace quarn::ui
