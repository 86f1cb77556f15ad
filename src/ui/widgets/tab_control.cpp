#include "ui/widgets/tab_control.h"

#include "ui/widgets/page_tab_bar.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace quarn::ui {

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
    // A page that nothing on it can take the focus (an empty page, one of labels only) gets
    // the focus when it is shown from one of the page's controls, and shows it nowhere: its
    // tab keeps it instead, where it is seen and where the arrow keys turn the pages on.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (QWidget* page = currentWidget(); page && page->hasFocus())
            tabBar()->setFocus(Qt::TabFocusReason);
    });
}

QPoint TabControl::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace quarn::ui
