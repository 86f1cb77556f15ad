/*
 * Qt's own exclusivity is switched off and the toggle and click signals do its work: a button that
 * becomes checked unchecks the rest, and each toggle recomputes the Tab stop. Arrow presses are
 * caught by an event filter on the members and end in a click, so keyboard and mouse share one
 * path. The order is read afresh from the window's focus chain each time.
 */
#include "ui/main_window/option_button_group.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace quarn::ui {

OptionButtonGroup::OptionButtonGroup(QObject* parent)
    : QButtonGroup(parent)
{
    setExclusive(false);
    connect(this, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* selected, bool checked) {
        if (checked) {
            // Each unchecking re-enters this handler with checked false, which deselects nothing
            // further, so the recursion ends there.
            for (QAbstractButton* member : buttons())
                if (member != selected)
                    member->setChecked(false);
        }
        updateTabStop();
    });
    // A click on the selected member would toggle it off in a non-exclusive group.
    connect(this, &QButtonGroup::buttonClicked, this, [](QAbstractButton* clicked) {
        if (!clicked->isChecked())
            clicked->setChecked(true);
    });
}

void OptionButtonGroup::addMember(QAbstractButton* button)
{
    // Inside a group the group alone decides what a selection deselects; auto-exclusive
    // only makes the button an option button to the keyboard and to assistive technology,
    // which otherwise hears a check box.
    button->setAutoExclusive(true);
    addButton(button);
    button->installEventFilter(this);
    updateTabStop();
}

bool OptionButtonGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys may carry the keypad modifier, so it is ignored; with Ctrl, Shift or Alt held the
    // key goes on to the button.
    if (!button || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return moveFrom(button, -1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return moveFrom(button, 1);
    default:
        return false;
    }
}

QList<QAbstractButton*> OptionButtonGroup::inTabOrder() const
{
    const QList<QAbstractButton*> members = buttons();
    if (members.isEmpty())
        return {};
    QList<QAbstractButton*> ordered;
    QWidget* const start = members.first()->window();
    QWidget* widget = start;
    do {
        if (auto* member = qobject_cast<QAbstractButton*>(widget); member && members.contains(member))
            ordered << member;
        widget = widget->nextInFocusChain();
    } while (widget && widget != start && ordered.size() < members.size());
    // A member outside this window's focus chain leaves the walk short; the group's own order then
    // stands in, so that no member is lost.
    return ordered.size() == members.size() ? ordered : members;
}

void OptionButtonGroup::updateTabStop()
{
    const QList<QAbstractButton*> members = inTabOrder();
    if (members.isEmpty())
        return;
    QAbstractButton* stop = members.first();
    for (QAbstractButton* member : members)
        if (member->isChecked())
            stop = member;
    for (QAbstractButton* member : members) {
        const Qt::FocusPolicy policy = member->focusPolicy();
        // Only the Tab bit changes, so a member that takes focus by click still does.
        member->setFocusPolicy(member == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool OptionButtonGroup::moveFrom(QAbstractButton* from, int step)
{
    const QList<QAbstractButton*> members = inTabOrder();
    const qsizetype count = members.size();
    const qsizetype at = members.indexOf(from);
    if (at < 0)
        return false;
    for (qsizetype i = 1; i < count; ++i) {
        // The remainder keeps the sign in C++, hence the added count: from 0 of 4 with step -1, -1
        // becomes 3.
        QAbstractButton* candidate = members.at(((at + step * i) % count + count) % count);
        if (candidate->isEnabled() && !candidate->isHidden()) {
            candidate->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // The click checks the candidate, and the toggle handler then moves the Tab stop to
            // it.
            candidate->click();
            return true;
        }
    }
    return true; // the only member that can take the focus keeps it
}

} // namespace quarn::ui
