/*
 * Finds where a tab widget's pages begin, in its own coordinates, by asking the style, so no
 * offset is hard-coded.
 */
#include "ui/tab_control.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace quarn::ui {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
{
}

QPoint TabControl::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace quarn::ui
