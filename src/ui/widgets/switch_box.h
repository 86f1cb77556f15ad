#pragma once

#include <QCheckBox>

namespace quarn::ui {

// A check box of the main window. Its own class only so that assistive technology hears a
// greyed box as indeterminate, and not as ticked as well (see accessible_switch_box.h).
class SwitchBox final : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

} // namespace quarn::ui
