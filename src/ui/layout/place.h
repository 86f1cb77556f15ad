#pragma once

// Where a control stands, in twips (1/1440 inch): left, top, width, height relative to its
// container, as the windows were laid out.

#include <QPoint>

#include <string_view>

namespace quarn::ui {

struct Place {
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
};

// A drawn line, both ends relative to its frame.
struct LinePlace {
    std::string_view name;
    QPoint from;
    QPoint to;
};

} // namespace quarn::ui
