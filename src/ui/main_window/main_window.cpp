#include "ui/main_window/main_window.h"

#include "core/game_launch.h"
#include "settings/program_end.h"
#include "settings/reset.h"
#include "settings/save_settings.h"
#include "settings/startup.h"
#include "ui/accessibility/accessible_drop_down.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/file_list_sources.h"
#include "ui/main_window/form1_controls.h"
#include "ui/main_window/savegame_slots.h"
#include "ui/main_window/switch_value.h"
#include "ui/widgets/file_list.h"
#include "ui_main_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QUrl>

#include <optional>
#include <utility>

namespace quarn::ui {
namespace {

const QString kTitle = QStringLiteral("Quarn Launcher");

// Drop-down lists fill without a selection: the startup selects afterwards, and the game
// rule must not run on the fill itself.
void fillWithoutSelection(QComboBox& list, const QStringList& captions)
{
    const QSignalBlocker blocker(&list);
    list.clear();
    list.addItems(captions);
    list.setCurrentIndex(-1);
}

// The eight slot tests as a thread runs them.
QStringList slotTests(const platform::Files& files, const QString& folder)
{
    return savegameSlotTexts(files, folder);
}

} // namespace

OptionValues MainWindow::values() const
{
    OptionValues values;
    for (const OptionEntry& entry : kOptions) {
        OptionValue& value = values[entry.id];
        switch (entry.kind) {
        case OptionKind::Switch:
            value.number = switchValue(m_controls->switchBox(entry.id).checkState());
            break;
        case OptionKind::Choice:
            value.number = m_controls->choiceButton(entry.id).isChecked() ? 1 : 0;
            break;
        case OptionKind::NumberText:
        case OptionKind::FreeText:
            value.text = m_controls->textBox(entry.id).text();
            break;
        case OptionKind::ListPosition:
            if (const QComboBox* list = m_controls->dropDown(entry.id)) {
                value.number = list->currentIndex();
                value.text = list->itemText(value.number);
            } else if (const FileList* files = m_controls->fileList(entry.id)) {
                value.number = files->positionToSave();
                value.text = files->selectedName();
            }
            break;
        case OptionKind::Folder:
            if (const FileList* files = m_controls->fileList(entry.id))
                value.text = files->folder();
            else
                value.text = m_controls->savegameFolder().text();
            break;
        }
    }
    return values;
}

void MainWindow::setSwitch(Option option, int value)
{
    QCheckBox& box = m_controls->switchBox(option);
    if (value == 2)
        box.setTristate(true);
    if (value >= 0 && value <= 2)
        box.setCheckState(checkStateOf(value));
}

void MainWindow::setChoice(Option option, bool selected)
{
    m_controls->choiceButton(option).setChecked(selected);
}

void MainWindow::setText(Option option, const QString& text) { m_controls->textBox(option).setText(text); }

void MainWindow::selectByTextAt(Option list, int position)
{
    QComboBox* combo = m_controls->dropDown(list);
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
    if (FileList* files = m_controls->fileList(list))
        files->selectPosition(position);
}

bool MainWindow::selectFileNamed(Option list, const QString& name)
{
    FileList* files = m_controls->fileList(list);
    return files && files->selectName(name);
}

bool MainWindow::isEnabled(Option option) const { return m_controls->control(option).isEnabled(); }

// Needs no control, so the window can start it before it builds them.
void MainWindow::readSavegameFolderAhead(const QString& folder)
{
    m_slotRead.startAhead(folder, m_platform.files, &slotTests, folder);
    m_pickers->readAhead(PickerKind::Savegame, folder);
}

void MainWindow::setFolder(Option option, const QString& folder)
{
    if (FileList* files = m_controls->fileList(option)) {
        // A folder that cannot be listed keeps its file's stored position, -1 when the text
        // gives none, for a save to write back.
        if (!files->restoreFolder(folder))
            files->holdPosition(m_stored.filePosition(positionOptionOf(option)).value_or(-1));
    } else if (option == Option::SavePath)
        m_controls->savegameFolder().setText(folder);
}

void MainWindow::fillGameList(const QStringList& captions)
{
    QComboBox& games = *m_controls->dropDown(Option::Game);
    fillWithoutSelection(games, captions);
    // The list draws a missing game's line; a screen reader says what it stands for.
    readPlaceholdersAs(games, QStringLiteral("Game not found"));
}

void MainWindow::fillSkillList(const QStringList& captions)
{
    fillWithoutSelection(*m_controls->dropDown(Option::Skill), captions);
}

// The picker is made once the window has been seen, or when a picker is about to open,
// whichever comes first; either way its first opening shows folder.
void MainWindow::prepareSavegamePicker(const QString& folder)
{
    m_savegamePickerFolder = folder;
    if (m_seen)
        preparePendingSavegamePicker();
}

void MainWindow::preparePendingSavegamePicker()
{
    if (std::optional<QString> folder = std::exchange(m_savegamePickerFolder, std::nullopt))
        m_pickers->prepare(PickerKind::Savegame, *folder);
}

// Every opening passes here, the Device Not Ready dialog's included, which only an open
// picker raises: so its Retry and Cancel find the savegame picker as the startup left it.
void MainWindow::openPicker(PickerKind kind)
{
    preparePendingSavegamePicker();
    m_pickers->open(kind);
}

void MainWindow::FillSavegameSlots(const QString& folder)
{
    // A folder whose tests have not finished in time has no slot files found.
    showSavegameSlots(*m_controls->dropDown(Option::SavegameSel),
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
        m_controls->fileList(source.folder)->refresh();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    m_draggedFile = event->mimeData() ? droppedFileOf(*event->mimeData()) : std::nullopt;
    if (m_draggedFile)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_draggedFile)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_draggedFile.reset();
    QWidget::dragLeaveEvent(event);
}

// As the folder picker's OK and a click on the file would: the list shows the folder, the
// file is selected, and its switch (with "Play Demo" for a demo) is turned on, which runs
// the switch's rule.
void MainWindow::dropEvent(QDropEvent* event)
{
    // The file as the drag brought it in: under X the drop's own copy of the data may come
    // without it once the drop is under way.
    const std::optional<DroppedFile> dropped = std::exchange(m_draggedFile, std::nullopt);
    if (!dropped) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const FileListSource& source = kFileLists[dropped->list];
    FileList& files = *m_controls->fileList(source.folder);
    files.setFolder(dropped->folder);
    files.selectName(dropped->name);
    setSwitch(source.box, 1);
    if (source.mode)
        setChoice(*source.mode, true);
    activateWindow();
}

void MainWindow::launchGame()
{
    const LaunchHost host {
        [this](const QString& message, const QString& details) { showMessage(message, details); },
        [this] { saveAll(); },
        [this] { endAtOnce(); },
        m_platform.engineLog,
        [window = QPointer<MainWindow>(this)](const QString& message, const QString& details) {
            if (window && !window->m_endedAtOnce)
                window->showEngineFailure(message, details);
        },
    };
    LaunchGame(values(), { m_platform.files, m_platform.processes }, host);
}

void MainWindow::copyCommandLine() const
{
    QGuiApplication::clipboard()->setText(BuildCommandLine(values()).text);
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

void MainWindow::showEngineFailure(const QString& message, const QString& details)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, message, QMessageBox::Ok, this);
    box.setInformativeText(details);
    box.setDefaultButton(QMessageBox::Ok);
    QPushButton* openLog = nullptr;
    if (!m_platform.engineLog.isEmpty())
        openLog = box.addButton(QStringLiteral("Open Log"), QMessageBox::ActionRole);
    box.exec();
    if (openLog && box.clickedButton() == openLog)
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_platform.engineLog));
}

bool MainWindow::saveAll()
{
    const settings::WriteResult saved = settings::SaveAllSettings(values(), m_store);
    if (saved)
        return true;
    showMessage(QString::fromLatin1(settings::kSaveFailedMessage), saved.reason);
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
        m_controls->fileList(Option::PwadPath)->setFolder(folder);
        break;
    case PickerKind::Patch:
        m_controls->fileList(Option::DehPath)->setFolder(folder);
        break;
    case PickerKind::Demo:
        m_controls->fileList(Option::DemoPath)->setFolder(folder);
        break;
    case PickerKind::Savegame:
        m_controls->savegameFolder().setText(folder);
        FillSavegameSlots(folder);
        break;
    }
}

} // namespace quarn::ui
