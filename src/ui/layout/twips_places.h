#pragma once

// A dialog's table of places, in twips relative to each control's container, as the
// main window has its own: the controls are found by name once, when the dialog is
// built, and checked then; placing them later looks nothing up.

#include "ui/layout/place.h"

#include <span>
#include <utility>
#include <vector>

class QWidget;

namespace quarn::ui {

class TwipsPlaces {
public:
    TwipsPlaces(const QWidget& window, std::span<const Place> places);

    // Places every control at the windows' one scale.
    void apply() const;

private:
    std::vector<std::pair<QWidget*, Place>> m_places;
};

} // namespace quarn::ui
