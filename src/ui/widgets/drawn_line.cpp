#include "ui/widgets/drawn_line.h"

#include <QPainter>

namespace quarn::ui {

DrawnLine::DrawnLine(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DrawnLine::setEnds(const QPoint& from, const QPoint& to)
{
    m_ends = QLine(from, to);
    // One pixel of room on every side, so the pen's width is not cut off at the box's edge.
    setGeometry(QRect(from, to).normalized().adjusted(-1, -1, 1, 1));
    update();
}

void DrawnLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(m_ends.translated(-pos()));
}

} // namespace quarn::ui
