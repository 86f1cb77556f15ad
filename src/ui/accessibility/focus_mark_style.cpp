#include "ui/accessibility/focus_mark_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>

namespace quarn::ui {
namespace {

// A frame of kFocusMarkWidth pixels just inside rect.
void drawMark(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const int w = std::min({ kFocusMarkWidth, rect.width() / 2, rect.height() / 2 });
    if (w <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), w, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), colour);
    painter.restore();
}

// The text colour of what the mark is drawn on: a selected line's, a button's, a field's or
// the window's.
QColor markColour(const QStyleOption& option, const QWidget* widget)
{
    if ((option.state & QStyle::State_Selected) && qobject_cast<const QAbstractItemView*>(widget))
        return option.palette.color(QPalette::HighlightedText);
    return option.palette.color(widget ? widget->foregroundRole() : QPalette::WindowText);
}

} // namespace

FocusMarkStyle::FocusMarkStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void FocusMarkStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // Push buttons and page tabs get theirs from drawControl, whether or not the base
        // style asks for one. The base style draws its own only after a key moved the focus;
        // a click leaves the focus where it can be seen too.
        if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QTabBar*>(widget))
            return;
        drawMark(*painter, option->rect, markColour(*option, widget));
        return;
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((option->state & State_HasFocus) && (option->state & State_Enabled))
            drawMark(*painter, option->rect, option->palette.color(QPalette::Text));
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FocusMarkStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    if (element == CE_PushButton)
        drawMark(*painter, subElementRect(SE_PushButtonFocusRect, option, widget),
            option->palette.color(QPalette::ButtonText));
    else if (element == CE_TabBarTab) // inside the tab's edge, which the selected tab draws
        drawMark(*painter, option->rect.adjusted(3, 3, -3, -2), option->palette.color(QPalette::WindowText));
}

void FocusMarkStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus) && (option->state & State_Enabled))
        drawMark(*painter, option->rect, option->palette.color(QPalette::ButtonText));
}

void installFocusMarks()
{
    if (qobject_cast<FocusMarkStyle*>(QApplication::style()))
        return;
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new FocusMarkStyle(base));
}

} // namespace quarn::ui
