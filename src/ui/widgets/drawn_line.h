#pragma once

#include <QLine>
#include <QWidget>

namespace quarn::ui {

// A plain line between two points of its parent, such as the ones in "Demo Options" that
// lead from the playback modes to the demo file list. It covers only the line's bounding
// box and lets clicks through to what lies below.
class DrawnLine final : public QWidget {
    Q_OBJECT
public:
    explicit DrawnLine(QWidget* parent = nullptr);

    // Both ends in the parent's coordinates.
    void setEnds(const QPoint& from, const QPoint& to);
    QLine ends() const { return m_ends; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_ends;
};

} // namespace quarn::ui
