#pragma once

#include <QButtonGroup>

namespace quarn::ui {

// The option buttons of one frame. Selecting a member deselects the others, but unlike
// an exclusive QButtonGroup the group may be left with none selected: the startup
// deselects a member whose stored value is "0", and nothing then selects another. The
// user's click still only ever selects, as with any option button.
class OptionButtonGroup final : public QButtonGroup {
    Q_OBJECT
public:
    explicit OptionButtonGroup(QObject* parent = nullptr);

    // Adds an option button; the group, not its parent widget, decides what it deselects.
    void addMember(QAbstractButton* button);
};

} // namespace quarn::ui
