#pragma once

#include <QComboBox>

namespace quarn::ui {

// A drop-down list of the main window. Its own class only so that assistive technology
// hears it by the label beside it rather than by its current entry (see
// accessible_drop_down.h).
class DropDownList final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

} // namespace quarn::ui
