#include "ui/main_window.h"

#include "core/game_launch.h"
#include "core/table_text.h"
#include "platform/window_frame.h"
#include "settings/program_end.h"
#include "settings/reset.h"
#include "settings/save_settings.h"
#include "settings/startup.h"
#include "ui/control_rules.h"
#include "ui/enter_presses_button.h"
#include "ui/file_list.h"
#include "ui/folder_pickers.h"
#include "ui/form1_layout.h"
#include "ui/option_button_group.h"
#include "ui/page_keys.h"
#include "ui/savegame_slots.h"
#include "ui/switch_value.h"
#include "ui/twips.h"
#include "ui_main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QThread>

#include <array>
#include <map>
#include <string_view>
#include <utility>

// The pictures live in this static library; the program must ask for them explicitly.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace quarn::ui {
namespace {

const QString kTitle = QStringLiteral("Quarn Launcher");

QIcon launcherIcon()
{
    QIcon icon;
    // The sizes a title bar and a task bar ask for; the larger ones come with the installed
    // icon theme, and every size decoded here costs the start.
    for (int size : { 16, 32, 48 })
        icon.addFile(QStringLiteral(":/icons/quarn-launcher-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Drop-down lists fill without a selection, as their lists always did: the startup
// selects afterwards, and the game rule must not run on the fill itself.
void fillWithoutSelection(QComboBox& list, const QStringList& captions)
{
    const QSignalBlocker blocker(&list);
    list.clear();
    list.addItems(captions);
    list.setCurrentIndex(-1);
}

// The file lists with the folder option each shows, the position option of its file and
// the names it lists.
struct FileListSource {
    Option folder;
    Option position;
    std::string_view pattern;
};
constexpr std::array kFileLists {
    FileListSource { Option::PwadPath, Option::PwadUse, "*.wad" },
    FileListSource { Option::DehPath, Option::DehUse, "*.deh" },
    FileListSource { Option::DemoPath, Option::List3, "*.lmp" },
};

Option positionOptionOf(Option folder)
{
    for (const FileListSource& source : kFileLists)
        if (source.folder == folder)
            return source.position;
    return folder;
}

// The eight slot tests as a thread runs them.
QStringList slotTests(const platform::Files& files, QString folder)
{
    return savegameSlotTexts(files, folder);
}

} // namespace

MainWindow::MainWindow(platform::Platform platform, settings::SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Form1>())
    , m_platform(platform)
    , m_store(store)
    , m_pickers(new FolderPickers(platform.drives, this))
{
    // The stored folders are read while the window is built, side by side; the startup
    // reads the same texts and then only waits for what is left of each read.
    std::array<FileList::Listing, kFileLists.size()> listings;
    for (std::size_t i = 0; i < kFileLists.size(); ++i)
        FileList::listAhead(listings[i], m_platform.files, settings::storedText(store, kFileLists[i].folder),
            tableText(kFileLists[i].pattern));
    readSavegameFolderAhead(settings::storedText(store, Option::SavePath));

    initResources();
    m_ui->setupUi(this);
    // An ordinary top-level window, so that every desktop gives it a task bar entry, with a
    // fixed frame: no minimise and no maximise box, and (with its fixed size) no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(launcherIcon());
    m_ui->Label19->hide(); // holds the savegame folder; never shown

    for (std::size_t i = 0; i < kFileLists.size(); ++i) {
        FileList* files = fileListOf(kFileLists[i].folder);
        files->setSource(m_platform.files, tableText(kFileLists[i].pattern));
        files->takeListing(std::move(listings[i]));
    }

    // One group per frame, walked from the option table.
    std::map<ChoiceGroup, OptionButtonGroup*> groups;
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind == OptionKind::Choice) {
            auto& group = groups[entry.group];
            if (!group)
                group = new OptionButtonGroup(this);
            group->addMember(&static_cast<QAbstractButton&>(control(entry.id)));
        }
        // Greyed is only ever applied by the program; a click then cycles 0 and 1 again.
        if (entry.kind == OptionKind::Switch) {
            auto* box = &static_cast<QCheckBox&>(control(entry.id));
            connect(box, &QCheckBox::stateChanged, box, [box](int state) {
                if (state != Qt::PartiallyChecked)
                    box->setTristate(false);
            });
        }
    }

    EnterPressesButton::install(*this);
    installPageKeys(*this, *m_ui->SSTab1);
    ensurePolished();
    installControlRules(*this);
    const double scale = fittingFactor(*this);
    setTwipScale(scale); // the folder pickers and the Device Not Ready dialog use it too
    applyForm1Layout(*this, scale);

    const QSize picture(twipsToPixels(480, 1.0), twipsToPixels(480, 1.0));
    m_ui->Image1->setPixmap(windowIcon().pixmap(picture));
    m_ui->Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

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
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { m_pickers->open(kind); });
    connect(m_pickers, &FolderPickers::folderChosen, this, &MainWindow::folderChosen);
}

MainWindow::~MainWindow() = default;

void MainWindow::start()
{
    settings::runStartup(*this, m_store, *m_platform.files); // the load step, before the first showing
    m_ui->SSTab1->setCurrentIndex(0);
    const QScreen* screen = this->screen();
    if (screen)
        setGeometry(
            QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size(), screen->availableGeometry()));
    winId(); // the native window, whose frame hints are completed before it is shown
    platform::forbidFrameResizing(*windowHandle());
    show();
}

OptionValues MainWindow::values() const
{
    OptionValues values;
    for (const OptionEntry& entry : kOptions) {
        OptionValue& value = values[entry.id];
        QWidget& widget = control(entry.id);
        switch (entry.kind) {
        case OptionKind::Switch:
            value.number = switchValue(static_cast<QCheckBox&>(widget).checkState());
            break;
        case OptionKind::Choice:
            value.number = static_cast<QAbstractButton&>(widget).isChecked() ? 1 : 0;
            break;
        case OptionKind::NumberText:
        case OptionKind::FreeText:
            value.text = static_cast<QLineEdit&>(widget).text();
            break;
        case OptionKind::ListPosition:
            if (const QComboBox* list = comboOf(entry.id)) {
                value.number = list->currentIndex();
                value.text = list->itemText(value.number);
            } else if (const FileList* files = fileListOf(entry.id)) {
                value.number = files->positionToSave();
                value.text = files->selectedName();
            }
            break;
        case OptionKind::Folder:
            if (const FileList* files = fileListOf(entry.id))
                value.text = files->folder();
            else
                value.text = m_ui->Label19->text();
            break;
        }
    }
    return values;
}

void MainWindow::setSwitch(Option option, int value)
{
    auto& box = static_cast<QCheckBox&>(control(option));
    if (value == 2)
        box.setTristate(true);
    if (value >= 0 && value <= 2)
        box.setCheckState(checkStateOf(value));
}

void MainWindow::setChoice(Option option, bool selected)
{
    static_cast<QAbstractButton&>(control(option)).setChecked(selected);
}

void MainWindow::setText(Option option, const QString& text)
{
    static_cast<QLineEdit&>(control(option)).setText(text);
}

void MainWindow::selectByTextAt(Option list, int position)
{
    QComboBox* combo = comboOf(list);
    if (!combo || position < 0 || position >= combo->count())
        return;
    const QString text = combo->itemText(position);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void MainWindow::selectFilePosition(Option list, int position)
{
    if (FileList* files = fileListOf(list))
        files->selectPosition(position);
}

bool MainWindow::isEnabled(Option option) const { return control(option).isEnabled(); }

void MainWindow::readFolderAhead(Option option, const QString& folder)
{
    if (option == Option::SavePath)
        readSavegameFolderAhead(folder);
    else if (FileList* files = fileListOf(option))
        files->listAhead(folder);
}

// Needs no control, so the window can start it before it builds them.
void MainWindow::readSavegameFolderAhead(const QString& folder)
{
    m_slotRead.startAhead(folder, m_platform.files, &slotTests, folder);
    m_pickers->readAhead(PickerKind::Savegame, folder);
}

void MainWindow::setFolder(Option option, const QString& folder)
{
    if (FileList* files = fileListOf(option)) {
        if (!files->restoreFolder(folder))
            files->holdPosition(settings::storedFilePosition(m_store, positionOptionOf(option)));
    } else if (option == Option::SavePath)
        m_ui->Label19->setText(folder);
}

void MainWindow::fillGameList(const QStringList& captions) { fillWithoutSelection(*m_ui->Combo1, captions); }

void MainWindow::fillSkillList(const QStringList& captions) { fillWithoutSelection(*m_ui->Combo3, captions); }

void MainWindow::prepareSavegamePicker(const QString& folder)
{
    m_pickers->prepare(PickerKind::Savegame, folder);
}

void MainWindow::fillSavegameSlots(const QString& folder)
{
    // A folder whose tests have not finished in time has no slot files found.
    showSavegameSlots(*m_ui->Combo4,
        m_slotRead.result(folder, m_platform.files, &slotTests, folder).value_or(emptySavegameSlotTexts()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_endedAtOnce)
        terminate();
    QWidget::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (!isActiveWindow()) {
        m_wasInactive = true;
        return;
    }
    if (!std::exchange(m_wasInactive, false))
        return;
    for (const FileListSource& source : kFileLists)
        fileListOf(source.folder)->refresh();
}

void MainWindow::launchGame()
{
    const LaunchHost host {
        [this](const QString& message, const QString& details) { showMessage(message, details); },
        [this] { saveAll(); },
        [this] { endAtOnce(); },
    };
    LaunchGame(values(), *m_platform.files, *m_platform.processes, host);
}

void MainWindow::saveSettings() { saveAll(); }

void MainWindow::resetToDefaults() { settings::resetToDefaults(*this); }

// Ends at once, like a launch that closes the launcher: the termination step does not run.
void MainWindow::exitProgram()
{
    if (settings::savesOnExit(values()))
        saveAll();
    endAtOnce();
}

// Closing through the frame keeps only the PWAD switch; every other change of the run is
// saved by "Save Settings" or on exit, never here.
void MainWindow::terminate() { settings::writeTerminationKey(values(), m_store); }

void MainWindow::showMessage(const QString& message, const QString& details)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, message, QMessageBox::Ok, this);
    box.setInformativeText(details);
    box.exec();
}

bool MainWindow::saveAll()
{
    if (settings::SaveAllSettings(values(), m_store))
        return true;
    showMessage(QString::fromLatin1(settings::kSaveFailedMessage));
    return false;
}

// Ends the launcher without its termination step: the event loop stops, and the window
// goes away with the program instead of being closed. Asked with no loop running, exit()
// would instead make every later loop, a message box's included, return at once.
void MainWindow::endAtOnce()
{
    m_endedAtOnce = true;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MainWindow::folderChosen(PickerKind kind, const QString& folder)
{
    switch (kind) {
    case PickerKind::Pwad:
        m_ui->File1->setFolder(folder);
        break;
    case PickerKind::Patch:
        m_ui->File2->setFolder(folder);
        break;
    case PickerKind::Demo:
        m_ui->File3->setFolder(folder);
        break;
    case PickerKind::Savegame:
        m_ui->Label19->setText(folder);
        fillSavegameSlots(folder);
        break;
    }
}

QWidget& MainWindow::control(Option option) const
{
    auto* widget = findChild<QWidget*>(controlOf(option));
    Q_ASSERT_X(widget, "MainWindow", "an option's control is missing from Form1");
    return *widget;
}

QComboBox* MainWindow::comboOf(Option option) const { return qobject_cast<QComboBox*>(&control(option)); }

FileList* MainWindow::fileListOf(Option option) const { return qobject_cast<FileList*>(&control(option)); }

} // namespace quarn::ui
