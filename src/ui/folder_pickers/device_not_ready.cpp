#include "ui/folder_pickers/device_not_ready.h"

#include "platform/system.h"
#include "ui/layout/twips.h"
#include "ui/layout/twips_places.h"
#include "ui/widgets/enter_presses_button.h"
#include "ui_device_not_ready.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <array>
#include <string_view>

namespace quarn::ui {
namespace {

constexpr int kClientWidth = 2445;
constexpr int kClientHeight = 1260;
// The first line ends this far from the window's right edge.
constexpr int kRightMargin = 150;

using namespace std::string_view_literals;

// Relative to the client area.
constexpr std::array kPlaces {
    Place { "Image1"sv, 90, 60, 480, 480 },
    Place { "Label1"sv, 690, 60, 135, 225 },
    Place { "Label4"sv, 840, 60, 195, 225 },
    Place { "Label2"sv, 1050, 60, 1245, 225 },
    Place { "Label3"sv, 690, 330, 1725, 195 },
    Place { "Command1"sv, 510, 900, 705, 315 },
    Place { "Command2"sv, 1260, 900, 705, 315 },
};

} // namespace

DeviceNotReady::DeviceNotReady(QWidget* parent)
    : OwnedDialog(
        parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_ui(std::make_unique<Ui::DeviceNotReady>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("Form4"));
    m_places = std::make_unique<TwipsPlaces>(*this, kPlaces);
    setWindowModality(Qt::ApplicationModal);
    // A mount point carries its own separators; the line reads "/media/usb is not accessible.".
    if (!platform::kDrivesAreLetters)
        m_ui->Label4->hide();
    layOut();
    const QRect image = m_ui->Image1->geometry();
    m_ui->Image1->setPixmap(errorPicture(std::min(image.width(), image.height())));
    m_ui->Command1->setFocus();
    EnterPressesButton::install(*this);

    connect(m_ui->Command1, &QPushButton::clicked, this, &DeviceNotReady::retryClicked);
    connect(m_ui->Command2, &QPushButton::clicked, this, &DeviceNotReady::cancelClicked);
}

DeviceNotReady::~DeviceNotReady() = default;

QString DeviceNotReady::drive() const { return m_ui->Label1->text(); }

void DeviceNotReady::setDrive(const QString& drive)
{
    m_ui->Label1->setText(drive);
    // The first line is read whole where it starts, the drive included: a screen reader
    // leaves out a label as short as the drive when it reads the dialog.
    const QStringList parts { drive + (platform::kDrivesAreLetters ? m_ui->Label4->text() : QString()),
        m_ui->Label2->text() };
    m_ui->Label1->setAccessibleName(parts.join(u' '));
    layOut();
}

void DeviceNotReady::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A failed Retry shows the dialog again right after hiding it. The hiding left the
    // application with no active window while its window kept the system's focus, so the
    // system's answer to the new showing changes nothing: the keys reach Retry, but the
    // buttons report no focus and assistive technology hears nothing come back.
    if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
    }
}

void DeviceNotReady::layOut()
{
    m_places->apply();
    int width = twipsToPixels(kClientWidth);
    if constexpr (!platform::kDrivesAreLetters) {
        // The drive field is as wide as its mount point, "is not accessible." follows after a
        // blank, and the window widens to keep the line whole, the buttons staying centred.
        const QFontMetrics metrics(m_ui->Label1->font());
        QRect field = m_ui->Label1->geometry();
        field.setWidth(metrics.horizontalAdvance(m_ui->Label1->text()) + 1);
        m_ui->Label1->setGeometry(field);
        QRect rest = m_ui->Label2->geometry();
        rest.moveLeft(field.right() + 1 + metrics.horizontalAdvance(u' '));
        rest.setWidth(std::max(
            rest.width(), QFontMetrics(m_ui->Label2->font()).horizontalAdvance(m_ui->Label2->text()) + 1));
        m_ui->Label2->setGeometry(rest);
        const int growth = std::max(0, rest.right() + 1 + twipsToPixels(kRightMargin) - width);
        width += growth;
        for (QWidget* button :
            { static_cast<QWidget*>(m_ui->Command1), static_cast<QWidget*>(m_ui->Command2) })
            button->move(button->x() + growth / 2, button->y());
    }
    setFixedSize(width, twipsToPixels(kClientHeight));
}

QPixmap errorPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 32 x 32 grid and scaled, so it stays crisp at the window's scale.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(96, 0, 0), 1.0));
    painter.setBrush(QColor(224, 0, 0));
    painter.drawEllipse(QRectF(1.5, 1.5, 29.0, 29.0));
    painter.setPen(QPen(Qt::black, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    return picture;
}

} // namespace quarn::ui
