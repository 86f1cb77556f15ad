#pragma once

#include <QLabel>

namespace quarn::ui {

// A label that shows part of a line whose whole a neighbouring label speaks ("is not
// accessible." after the drive of Device Not Ready): assistive technology does not read it
// again on its own.
class LinePart final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

} // namespace quarn::ui
