#include "ui/accessibility/accessible_factory.h"

#include "ui/accessibility/accessible_drop_down.h"
#include "ui/accessibility/accessible_page_tabs.h"
#include "ui/accessibility/accessible_switch_box.h"
#include "ui/accessibility/accessible_text_box.h"
#include "ui/folder_pickers/drive_list.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/drawn_line.h"
#include "ui/widgets/drop_down_list.h"
#include "ui/widgets/line_part.h"
#include "ui/widgets/page_tab_bar.h"
#include "ui/widgets/switch_box.h"
#include "ui/widgets/tab_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace quarn::ui {

namespace {

// A drawn line only leads the eye from one control to another: a screen reader hears a
// separator, not a nameless filler that Qt would name after the frame it stands in.
class AccessibleDrawnLine final : public QAccessibleWidget {
public:
    explicit AccessibleDrawnLine(DrawnLine* line)
        : QAccessibleWidget(line, QAccessible::Separator)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// Part of a line that another label reads whole: not shown to a screen reader, which would
// otherwise read that part a second time.
class AccessibleLinePart final : public QAccessibleWidget {
public:
    explicit AccessibleLinePart(LinePart* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* launcherInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(SwitchBox::staticMetaObject.className()))
        return new AccessibleSwitchBox(static_cast<SwitchBox*>(object));
    if (className == QLatin1String(DropDownList::staticMetaObject.className()))
        return new AccessibleDropDown(static_cast<DropDownList*>(object));
    if (className == QLatin1String(DriveList::staticMetaObject.className()))
        return new AccessibleDropDown(static_cast<DriveList*>(object));
    if (className == QLatin1String(PageTabBar::staticMetaObject.className()))
        return new AccessiblePageTabs(static_cast<PageTabBar*>(object));
    if (className == QLatin1String(TabPage::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TabPage*>(object), QAccessible::Pane);
    if (className == QLatin1String(LinePart::staticMetaObject.className()))
        return new AccessibleLinePart(static_cast<LinePart*>(object));
    if (className == QLatin1String(DrawnLine::staticMetaObject.className()))
        return new AccessibleDrawnLine(static_cast<DrawnLine*>(object));
    // The launcher's text boxes show their text plainly; a password box keeps the toolkit's own.
    if (className == QLatin1String(QLineEdit::staticMetaObject.className())
        && static_cast<QLineEdit*>(object)->echoMode() == QLineEdit::Normal)
        return new AccessibleTextBox(static_cast<QLineEdit*>(object));
    // A plain widget is a "filler" to a screen reader; the main window is the program's
    // frame, which the reader lists and whose title it reads when the focus enters it.
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<MainWindow*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(launcherInterface); }

} // namespace quarn::ui
