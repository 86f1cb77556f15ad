#pragma once

#include <QComboBox>

namespace quarn::ui {

// A drop-down list of the main window. Its own class so that assistive technology hears it
// by the label beside it rather than by its current entry, and hears the entry the arrow
// keys choose (see accessible_drop_down.h).
class DropDownList final : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
};

} // namespace quarn::ui
