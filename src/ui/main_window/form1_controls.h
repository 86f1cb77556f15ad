#pragma once

// Form1's controls, found by name once, when the window is built, and checked at that
// moment: every option's control, every placed control and every drawn line must be
// there and be of the kind its table gives, or the program stops there, naming it. After
// that no control is looked up again.

#include "core/launch_options.h"
#include "ui/main_window/form1_layout.h"

#include <QHash>
#include <QString>

#include <array>
#include <span>
#include <string_view>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace quarn::ui {

class DrawnLine;
class FileList;
class TabControl;

struct PlacedControl {
    QWidget* widget;
    Place place;
};

struct PlacedLine {
    DrawnLine* line;
    LinePlace place;
};

class Form1Controls {
public:
    explicit Form1Controls(const QWidget& form);

    QWidget& control(Option option) const { return *m_options[std::size_t(option)]; }
    QCheckBox& switchBox(Option option) const;
    QAbstractButton& choiceButton(Option option) const;
    QLineEdit& textBox(Option option) const;
    // A list position's drop-down list, else nullptr.
    QComboBox* dropDown(Option option) const;
    // A file list's option (its folder or its position), else nullptr.
    FileList* fileList(Option option) const;
    // Label19, which holds the savegame folder.
    QLabel& savegameFolder() const;

    // Any control of the form by its name; for the window's own set-up.
    QWidget& named(std::string_view name) const;
    TabControl& tabs() const { return *m_tabs; }

    std::span<const PlacedControl> places() const { return m_places; }
    std::span<const PlacedLine> lines() const { return m_lines; }

private:
    QHash<QString, QWidget*> m_byName;
    std::array<QWidget*, kOptionCount> m_options {};
    std::vector<PlacedControl> m_places;
    std::vector<PlacedLine> m_lines;
    TabControl* m_tabs = nullptr;
};

} // namespace quarn::ui
