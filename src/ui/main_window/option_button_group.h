#pragma once

#include <QButtonGroup>
#include <QList>

namespace quarn::ui {

// The option buttons of one frame. Selecting a member deselects the others, but unlike
// an exclusive QButtonGroup the group may be left with none selected: the startup
// deselects a member whose stored value is "0", and nothing then selects another. The
// user's click still only ever selects, as with any option button.
//
// From the keyboard the group works as option buttons do on Windows: it is one stop in
// the tab order, entered at its selected member (at its first when none is selected), and
// the arrow keys move to the next or previous member in tab order, wrapping round, and
// click it, which selects it just as the mouse does.
class OptionButtonGroup final : public QButtonGroup {
    Q_OBJECT
public:
    explicit OptionButtonGroup(QObject* parent = nullptr);

    // Adds an option button; the group, not its parent widget, decides what it deselects.
    void addMember(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The members in the window's tab order, which is the order the arrows walk.
    QList<QAbstractButton*> inTabOrder() const;
    // Only the selected member, or the first when none is, takes the focus from Tab.
    void updateTabStop();
    bool moveFrom(QAbstractButton* from, int step);
};

} // namespace quarn::ui
