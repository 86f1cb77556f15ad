#include "ui/main_window/main_window.h"

#include "core/table_text.h"
#include "platform/window/window_frame.h"
#include "settings/startup.h"
#include "ui/accessibility/accessible_text.h"
#include "ui/accessibility/accessible_text_box.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/layout/screen_fit.h"
#include "ui/layout/twips.h"
#include "ui/main_window/after_first_expose.h"
#include "ui/main_window/control_rules.h"
#include "ui/main_window/file_list_sources.h"
#include "ui/main_window/form1_controls.h"
#include "ui/main_window/form1_layout.h"
#include "ui/main_window/option_button_group.h"
#include "ui/main_window/page_keys.h"
#include "ui/widgets/enter_presses_button.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/launcher_icon.h"
#include "ui_main_window.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <array>
#include <map>
#include <string_view>
#include <tuple>

// How the window is built, in steps, and shown; main_window.cpp holds what it does then.

// The pictures live in this static library; the program must ask for them explicitly.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace quarn::ui {

MainWindow::MainWindow(const platform::Platform& platform, settings::SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Form1>())
    , m_platform(platform)
    , m_store(store)
    , m_stored(settings::StoredSettings::read(store))
    , m_pickers(new FolderPickers(platform.drives, this))
{
    StoredListings listings = readStoredFoldersAhead();
    buildControls();
    takeStoredListings(listings);
    groupOptionButtons();
    layOut();
    connectButtons();
}

MainWindow::~MainWindow() = default;

// The game folder's IWAD files and the stored folders are read while the window is built,
// side by side; the startup's use of each then only waits for what is left of its read.
MainWindow::StoredListings MainWindow::readStoredFoldersAhead()
{
    static_assert(kFileLists.size() == std::tuple_size_v<StoredListings>);
    m_gamesRead
        = platform::Deferred<GameCatalogue::Presence>::start(m_platform.files, settings::presentGames);
    StoredListings listings;
    for (std::size_t i = 0; i < kFileLists.size(); ++i)
        FileList::listAhead(listings[i], m_platform.files, m_stored.text(kFileLists[i].folder),
            tableText(kFileLists[i].pattern));
    readSavegameFolderAhead(m_stored.text(Option::SavePath));
    return listings;
}

void MainWindow::buildControls()
{
    initResources();
    m_ui->setupUi(this);
    // An ordinary top-level window, so that every desktop gives it a task bar entry, with a
    // fixed frame: no minimise and no maximise box, and (with its fixed size) no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_ui->Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A blank picture of the icon's size until the icon is decoded, so that the About tab's
    // picture is a picture from the start, to assistive technology too.
    QPixmap blank(twipsToPixels(480, 1.0), twipsToPixels(480, 1.0));
    blank.fill(Qt::transparent);
    m_ui->Image1->setPixmap(blank);
    m_controls = std::make_unique<Form1Controls>(*this);
    m_controls->savegameFolder().hide(); // holds the savegame folder; never shown
}

void MainWindow::takeStoredListings(StoredListings& listings)
{
    // The three lists read the game folder side by side, and then take the stored folders'
    // listings.
    for (const FileListSource& source : kFileLists)
        m_controls->fileList(source.folder)->startSource(m_platform.files, tableText(source.pattern));
    for (std::size_t i = 0; i < kFileLists.size(); ++i) {
        FileList* files = m_controls->fileList(kFileLists[i].folder);
        files->showCurrentFolder();
        files->takeListing(std::move(listings[i]));
    }
}

void MainWindow::groupOptionButtons()
{
    // One group per frame, walked from the option table.
    std::map<ChoiceGroup, OptionButtonGroup*> groups;
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind == OptionKind::Choice) {
            auto& group = groups[entry.group];
            if (!group)
                group = new OptionButtonGroup(this);
            group->addMember(&m_controls->choiceButton(entry.id));
        }
        // Greyed is only ever applied by the program; a click then cycles 0 and 1 again.
        if (entry.kind == OptionKind::Switch) {
            QCheckBox* box = &m_controls->switchBox(entry.id);
            connect(box, &QCheckBox::stateChanged, box, [box](int state) {
                if (state != Qt::PartiallyChecked)
                    box->setTristate(false);
            });
        }
    }
}

void MainWindow::layOut()
{
    EnterPressesButton::install(*this);
    announceTextBoxFocusFirst(*this);
    installPageKeys(*this, *m_ui->SSTab1);
    // A page is heard by its tab's caption when the focus enters it from another page.
    for (int page = 0; page < m_ui->SSTab1->count(); ++page)
        m_ui->SSTab1->widget(page)->setAccessibleName(withoutMnemonic(m_ui->SSTab1->tabText(page)));
    ensurePolished();
    installControlRules(*m_controls);
    const double scale = fittingFactor(*m_controls);
    setTwipScale(scale); // the folder pickers and the Device Not Ready dialog use it too
    applyForm1Layout(*this, *m_controls, scale);
}

void MainWindow::connectButtons()
{
    connect(m_ui->Command1, &QPushButton::clicked, this, &MainWindow::launchGame);
    connect(m_ui->Command2, &QPushButton::clicked, this, &MainWindow::saveSettings);
    connect(m_ui->Command3, &QPushButton::clicked, this, &MainWindow::resetToDefaults);
    connect(m_ui->Command4, &QPushButton::clicked, this, &MainWindow::exitProgram);
    const std::pair<QPushButton*, PickerKind> pickerButtons[] {
        { m_ui->Command5, PickerKind::Pwad },
        { m_ui->Command6, PickerKind::Patch },
        { m_ui->Command7, PickerKind::Savegame },
        { m_ui->Command8, PickerKind::Demo },
    };
    for (const auto& [button, kind] : pickerButtons)
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { openPicker(kind); });
    connect(m_pickers, &FolderPickers::folderChosen, this, &MainWindow::folderChosen);
    connect(this, &MainWindow::lateGamesFinished, this, &MainWindow::takeLateGames, Qt::QueuedConnection);

    auto* copy = new QAction(QStringLiteral("Copy Command Line"), m_ui->Command1);
    connect(copy, &QAction::triggered, this, &MainWindow::copyCommandLine);
    m_ui->Command1->addAction(copy);
    m_ui->Command1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A drop anywhere on the window is the window's: a text box would otherwise take a
    // dropped file's path as typed text.
    for (QWidget* control : findChildren<QWidget*>())
        control->setAcceptDrops(false);
    setAcceptDrops(true);
}

void MainWindow::restore()
{
    // A game folder that does not answer in time shows every game missing until it does.
    const std::optional<GameCatalogue::Presence> present = m_gamesRead.wait(m_platform.files->readBound());
    settings::runStartup(*this, m_stored, present.value_or(GameCatalogue::Presence {}));
    if (!present) {
        m_startupGameAndLevel = { m_ui->Combo1->currentIndex(), m_ui->Combo2->currentIndex() };
        m_gamesRead.notifyWhenDone(this, &MainWindow::lateGamesFinished);
    }
}

void MainWindow::start()
{
    restore(); // the load step, before the first showing
    m_ui->SSTab1->setCurrentIndex(0);
    winId(); // the native window, whose frame hints are completed before it is shown
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const QMargins frame = frameAllowance(*this);
        if (fitIntoRoom(*this, available.marginsRemoved(frame).size())) {
            // The window with its frame fills the room, so the client area goes where the
            // frame leaves it.
            const QRect outer
                = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size().grownBy(frame), available);
            setGeometry(outer.marginsRemoved(frame));
        } else {
            setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size(), available));
        }
    }
    platform::forbidFrameResizing(*windowHandle());
    afterFirstExpose(*windowHandle(), *this, [this] { completeAfterFirstSight(); });
    show();
}

void MainWindow::takeLateGames()
{
    const std::optional<GameCatalogue::Presence> present = m_gamesRead.take();
    if (!present)
        return;
    QComboBox& games = *m_ui->Combo1;
    const bool untouched
        = std::pair { games.currentIndex(), m_ui->Combo2->currentIndex() } == m_startupGameAndLevel;
    const QStringList captions = GameCatalogue::GameListCaptions(*present);
    for (int i = 0; i < captions.size() && i < games.count(); ++i)
        games.setItemText(i, captions.at(i));
    // Untouched since the startup, the lists take the stored game and level as the startup
    // would have with the answer; a choice the user made meanwhile stays.
    if (untouched) {
        for (const Option list : { Option::Game, Option::Level })
            selectByTextAt(list, m_stored.number(list));
    }
    if (games.currentIndex() >= 0)
        m_ui->Command1->setEnabled(GameCatalogue::IsLaunchable(games.currentText()));
}

// What the first sight of the window does not show: the icon of its frame and of the
// About tab, and the hidden savegame picker.
void MainWindow::completeAfterFirstSight()
{
    setWindowIcon(launcherIcon());
    const QSize picture(twipsToPixels(480, 1.0), twipsToPixels(480, 1.0));
    m_ui->Image1->setPixmap(windowIcon().pixmap(picture));
    m_seen = true;
    preparePendingSavegamePicker();
}

} // namespace quarn::ui
