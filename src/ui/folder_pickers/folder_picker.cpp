#include "ui/folder_pickers/folder_picker.h"

#include "ui/folder_pickers/drive_list.h"
#include "ui/folder_pickers/folder_list.h"
#include "ui/layout/twips.h"
#include "ui/layout/twips_places.h"
#include "ui/widgets/enter_presses_button.h"
#include "ui_folder_picker.h"

#include <QDir>

#include <array>
#include <string_view>

namespace quarn::ui {
namespace {

struct PickerTexts {
    const char* form;
    const char* caption;
    const char* prompt;
};

// By PickerKind.
constexpr std::array<PickerTexts, 4> kTexts { {
    { "Form2", "Pwads Folder", "Please select the folder where your Pwads are stored in." },
    { "Form3", "DeHacked Patches Folder",
        "Please select the folder where your DeHacked Patches are stored in." },
    { "Form5", "Savegames Folder", "Please select the folder where your Savegames are stored in." },
    { "Form6", "Demos Folder", "Please select the folder where your Demos are stored in." },
} };

using namespace std::string_view_literals;

constexpr int kClientWidth = 4605;
constexpr int kClientHeight = 3465;
// Relative to the client area; the folder list and the drive list relative to Frame2.
constexpr std::array kPlaces {
    Place { "Label1"sv, 90, 30, 4425, 435 },
    Place { "Frame2"sv, 90, 510, 4425, 2475 },
    Place { "Dir2"sv, 150, 300, 4125, 1665 },
    Place { "Drive2"sv, 150, 2070, 4125, 315 },
    Place { "Command1"sv, 870, 3090, 1035, 315 },
    Place { "Command2"sv, 2700, 3090, 1035, 315 },
};

} // namespace

FolderPicker::FolderPicker(PickerKind kind, std::shared_ptr<const platform::Drives> drives)
    : OwnedDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_ui(std::make_unique<Ui::FolderPicker>())
    , m_kind(kind)
{
    m_ui->setupUi(this);
    const PickerTexts& texts = kTexts.at(static_cast<std::size_t>(kind));
    setObjectName(QString::fromLatin1(texts.form));
    m_ui->Frame2->setTitle(QString::fromLatin1(texts.caption));
    m_ui->Label1->setText(QString::fromLatin1(texts.prompt));

    TwipsPlaces(*this, kPlaces).apply();
    setFixedSize(twipsSize(kClientWidth, kClientHeight));

    // Load: both lists start at the current drive and folder; the drive shown now is the
    // one the Device Not Ready dialog's Cancel returns to.
    m_ui->Drive2->setDrives(*drives);
    m_ui->Dir2->setDrives(std::move(drives));
    m_ui->Label2->setText(m_ui->Drive2->drive());
    EnterPressesButton::install(*this);

    connect(m_ui->Drive2, &DriveList::driveChanged, this, &FolderPicker::Drive2_Change);
    connect(m_ui->Command1, &QPushButton::clicked, this, &FolderPicker::Command1_Click);
    connect(m_ui->Command2, &QPushButton::clicked, this, &FolderPicker::Command2_Click);
}

FolderPicker::~FolderPicker() = default;

DriveList& FolderPicker::driveList() const { return *m_ui->Drive2; }

FolderList& FolderPicker::folderList() const { return *m_ui->Dir2; }

QString FolderPicker::rememberedDrive() const { return m_ui->Label2->text(); }

bool FolderPicker::openListedDrive() { return m_ui->Dir2->openDrive(m_ui->Drive2->drive()); }

void FolderPicker::showEvent(QShowEvent* event)
{
    if (!focusWidget())
        m_ui->Dir2->setFocus();
    QDialog::showEvent(event);
}

void FolderPicker::Drive2_Change()
{
    if (!openListedDrive())
        emit driveUnreadable(m_ui->Drive2->drive());
}

void FolderPicker::Command1_Click()
{
    // The folder list goes by paths with forward slashes; the folder handed on is a text the
    // launcher shows, stores and gives the engine, in the system's own form.
    emit chosen(QDir::toNativeSeparators(m_ui->Dir2->path()));
    done(Accepted);
}

void FolderPicker::Command2_Click() { done(Rejected); }

} // namespace quarn::ui
