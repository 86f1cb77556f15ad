/*
 * Gives Qt the accessibility interfaces of the launcher's own widgets. Once
 * installAccessibleInterfaces has run, Qt passes launcherInterface a class name and an object, and
 * nullptr leaves the object to other factories or Qt's own.
 */
#include "ui/accessible_factory.h"

#include "ui/accessible_drop_down.h"
#include "ui/accessible_page_tabs.h"
#include "ui/accessible_switch_box.h"
#include "ui/drive_list.h"
#include "ui/drop_down_list.h"
#include "ui/page_tab_bar.h"
#include "ui/switch_box.h"

#include <QAccessible>

namespace quarn::ui {

namespace {

QAccessibleInterface* launcherInterface(const QString& className, QObject* object)
{
    // The meta-object's name includes the namespace, as the name Qt passes does, and a match is
    // what makes the static_cast valid.
    if (className == QLatin1String(SwitchBox::staticMetaObject.className()))
        return new AccessibleSwitchBox(static_cast<SwitchBox*>(object));
    if (className == QLatin1String(DropDownList::staticMetaObject.className()))
        return new AccessibleDropDown(static_cast<DropDownList*>(object));
    if (className == QLatin1String(DriveList::staticMetaObject.className()))
        return new AccessibleDropDown(static_cast<DriveList*>(object));
    if (className == QLatin1String(PageTabBar::staticMetaObject.className()))
        return new AccessiblePageTabs(static_cast<PageTabBar*>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(launcherInterface); }

} // namespace quarn::ui
