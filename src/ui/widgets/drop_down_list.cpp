/*
 * Builds a combo box that is registered with announceEntryChanges from construction on.
 */
#include "ui/widgets/drop_down_list.h"

#include "ui/accessibility/accessible_drop_down.h"

namespace quarn::ui {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    announceEntryChanges(*this);
}

} // namespace quarn::ui
