#pragma once

#include <QTabWidget>

namespace quarn::ui {

// SSTab1: a tab widget that tells where its pages begin. Controls on a page are placed
// relative to the whole tab control, tabs included, and QTabWidget lays its pages out
// only once it is shown, so the origin is asked of the style instead.
class TabControl final : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    // The top left corner of the page area in the tab control's own coordinates.
    QPoint pageOrigin() const;
};

// A page of SSTab1. Its own class so that assistive technology hears it as a panel named
// after its tab when the focus enters it, rather than as a nameless filler it skips.
class TabPage final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace quarn::ui
