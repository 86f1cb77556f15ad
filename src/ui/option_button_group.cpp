#include "ui/option_button_group.h"

#include <QAbstractButton>

namespace quarn::ui {

OptionButtonGroup::OptionButtonGroup(QObject* parent)
    : QButtonGroup(parent)
{
    setExclusive(false);
    connect(this, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* selected, bool checked) {
        if (!checked)
            return;
        for (QAbstractButton* member : buttons())
            if (member != selected)
                member->setChecked(false);
    });
    // A click on the selected member would toggle it off in a non-exclusive group.
    connect(this, &QButtonGroup::buttonClicked, this, [](QAbstractButton* clicked) {
        if (!clicked->isChecked())
            clicked->setChecked(true);
    });
}

void OptionButtonGroup::addMember(QAbstractButton* button)
{
    button->setAutoExclusive(false);
    addButton(button);
}

} // namespace quarn::ui
