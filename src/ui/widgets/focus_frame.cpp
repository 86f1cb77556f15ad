/*
 * Fills four strips along the inner edges of a widget, overlapping at the corners.
 */
#include "ui/widgets/focus_frame.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace quarn::ui {

void drawFocusFrame(QWidget& area, const QPalette& palette)
{
    QPainter painter(&area);
    const QColor colour = palette.color(QPalette::Text);
    const QRect edge = area.rect();
    const int w = kFocusFrameWidth;
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), w), colour);
    // QRect::bottom() is the last row inside: with a height of 100 the strip starts at 99 - 2 + 1
    // = 98 and fills rows 98 and 99.
    painter.fillRect(QRect(edge.left(), edge.bottom() - w + 1, edge.width(), w), colour);
    painter.fillRect(QRect(edge.left(), edge.top(), w, edge.height()), colour);
    painter.fillRect(QRect(edge.right() - w + 1, edge.top(), w, edge.height()), colour);
}

} // namespace quarn::ui
