#include "ui/widgets/tab_control.h"

#include "ui/widgets/page_tab_bar.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace quarn::ui {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
}

QPoint TabControl::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace quarn::ui
