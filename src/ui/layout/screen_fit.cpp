#include "ui/layout/screen_fit.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace quarn::ui {

QMargins frameAllowance(const QWidget& window)
{
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull())
        return frame;
    const int line = window.fontMetrics().height();
    const int border = std::max(1, line / 4);
    return { border, 2 * line, border, border };
}

namespace {

// The controls the Tab key visits, in its order.
std::vector<QWidget*> focusChain(QWidget& window)
{
    std::vector<QWidget*> chain;
    for (QWidget* next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain())
        if (window.isAncestorOf(next))
            chain.push_back(next);
    return chain;
}

// Moves window's children into contents, each with its place and its being shown or not.
void moveChildren(QWidget& window, QWidget& contents, const QWidget* area)
{
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child == area || child->isWindow())
            continue;
        const bool hidden = child->isHidden();
        const QRect place = child->geometry();
        child->setParent(&contents);
        child->setGeometry(place);
        child->setVisible(!hidden);
    }
}

// The window's size within room for contents of size whole. A bar across one side takes
// room from the other; where the other side has room to spare, the window grows by the
// bar instead.
QSize scrolledSize(QSize whole, QSize room, int bar)
{
    QSize size = whole.boundedTo(room);
    if (whole.height() > room.height())
        size.setWidth(std::min(room.width(), whole.width() + bar));
    if (whole.width() > size.width())
        size.setHeight(std::min(room.height(), whole.height() + bar));
    if (whole.height() > size.height())
        size.setWidth(std::min(room.width(), whole.width() + bar));
    return size;
}

// Scrolls area to the control that takes the focus. A tab bar may be wider than the room:
// its current tab is what must show.
void followFocus(QScrollArea* area, QWidget* contents)
{
    const auto bringIntoSight = [area, contents](QWidget* now) {
        if (!now || !contents->isAncestorOf(now))
            return;
        const auto* bar = qobject_cast<const QTabBar*>(now);
        if (!bar || bar->currentIndex() < 0) {
            area->ensureWidgetVisible(now);
            return;
        }
        const QRect tab = bar->tabRect(bar->currentIndex());
        const QPoint centre = bar->mapTo(contents, tab.center());
        area->ensureVisible(centre.x(), centre.y(), tab.width() / 2 + 1, tab.height() / 2 + 1);
    };
    // After the focus move is done: the area's own Tab handling shows the whole widget.
    // Only a move within the window: the focus that comes with the window's activation finds
    // it at its top left, where the first control is, and the area may not have its size yet.
    QObject::connect(
        qApp, &QApplication::focusChanged, area, [area, bringIntoSight](QWidget* old, QWidget* now) {
            if (!old)
                return;
            QMetaObject::invokeMethod(
                area, [bringIntoSight, now = QPointer<QWidget>(now)] { bringIntoSight(now); },
                Qt::QueuedConnection);
        });
    for (QTabBar* bar : contents->findChildren<QTabBar*>())
        QObject::connect(bar, &QTabBar::currentChanged, area, [bar, bringIntoSight] {
            if (bar->hasFocus())
                bringIntoSight(bar);
        });
}

} // namespace

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect outer = QStyle::alignedRect(window.layoutDirection(), Qt::AlignCenter,
        window.size().grownBy(frameAllowance(window)), screen->availableGeometry());
    window.move(outer.topLeft());
}

bool fitIntoRoom(QWidget& window, QSize room)
{
    const QSize whole = window.size();
    if (whole.width() <= room.width() && whole.height() <= room.height())
        return false;

    // The focus chain as it is, to be set again once the controls have moved.
    const std::vector<QWidget*> chain = focusChain(window);
    auto* area = new QScrollArea(&window);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    auto* contents = new QWidget;
    contents->setFixedSize(whole);
    moveChildren(window, *contents, area);
    area->setWidget(contents);

    const QSize size
        = scrolledSize(whole, room, window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
    window.setFixedSize(size);
    area->setGeometry(0, 0, size.width(), size.height());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    followFocus(area, contents);
    return true;
}

} // namespace quarn::ui
