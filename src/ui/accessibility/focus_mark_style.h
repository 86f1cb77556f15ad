#pragma once

#include <QProxyStyle>

namespace quarn::ui {

// The session's style with a focus mark that can be seen in every colour scheme: where the
// style marks the focus at all, by a faint ring, a tinted outline or a dotted frame, this
// draws a solid frame kFocusMarkWidth pixels wide in the control's own text colour, which
// reads on the control's back colour by design. Push buttons, check boxes, option buttons,
// page tabs and the lines of item views get it around their caption, drop-down lists and
// text boxes along their edge.
class FocusMarkStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Takes base over.
    explicit FocusMarkStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

inline constexpr int kFocusMarkWidth = 2;

// Puts the application's style, whichever the session chose, under a FocusMarkStyle. Once
// the QApplication exists; calling it again changes nothing.
void installFocusMarks();

} // namespace quarn::ui
