/*
 * One walk over the form fills a name table, from which options, placed controls and drawn lines
 * get their widgets. The accessors build on the constructor's checks: several cast without a test,
 * so a caller must pass an option of the matching kind. Only plain pointers are kept, so the
 * form's widgets must outlive their use here.
 */
#include "ui/main_window/form1_controls.h"

#include "core/table_text.h"
#include "ui/widgets/drawn_line.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/tab_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace quarn::ui {
namespace {

// Since this does not return, callers can use the pointer they tested without an else branch. The
// length goes along with the name because a string_view need not end in a null character.
[[noreturn]] void missing(std::string_view name, const char* kind)
{
    qFatal("Form1 has no %s named %.*s", kind, int(name.size()), name.data());
}

// Whether widget can hold an option of kind; a list position and a folder each have two
// kinds of control.
bool holds(const QWidget& widget, OptionKind kind)
{
    switch (kind) {
    case OptionKind::Switch:
        return qobject_cast<const QCheckBox*>(&widget);
    case OptionKind::Choice:
        return qobject_cast<const QRadioButton*>(&widget);
    case OptionKind::NumberText:
    case OptionKind::FreeText:
        return qobject_cast<const QLineEdit*>(&widget);
    case OptionKind::ListPosition:
        return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const FileList*>(&widget);
    case OptionKind::Folder:
        return qobject_cast<const FileList*>(&widget) || qobject_cast<const QLabel*>(&widget);
    }
    // Reached only by a value outside the cases above, which then counts as a mismatch.
    return false;
}

} // namespace

Form1Controls::Form1Controls(const QWidget& form)
{
    // One walk over the form; every table below is resolved from it.
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    m_byName.reserve(widgets.size());
    // The first widget found under a name keeps it; without the contains test, insert would
    // replace it with a later one.
    for (QWidget* widget : widgets)
        if (!widget->objectName().isEmpty())
            if (!m_byName.contains(widget->objectName()))
                m_byName.insert(widget->objectName(), widget);

    for (const OptionEntry& entry : kOptions) {
        QWidget& widget = named(entry.control);
        if (!holds(widget, entry.kind))
            missing(entry.control, "control of the option's kind");
        // An option with no entry in kOptions would keep its nullptr, which control() dereferences
        // untested.
        m_options[std::size_t(entry.id)] = &widget;
    }
    m_tabs = qobject_cast<TabControl*>(&named("SSTab1"));
    if (!m_tabs)
        missing("SSTab1", "tab control");

    m_places.reserve(form1Places().size());
    for (const Place& place : form1Places())
        m_places.push_back({ &named(place.name), place });
    m_lines.reserve(form1Lines().size());
    for (const LinePlace& place : form1Lines()) {
        auto* line = qobject_cast<DrawnLine*>(&named(place.name));
        if (!line)
            missing(place.name, "drawn line");
        m_lines.push_back({ line, place });
    }
}

// Valid for a Switch option only, as holds() has then confirmed a QCheckBox.
QCheckBox& Form1Controls::switchBox(Option option) const { return static_cast<QCheckBox&>(control(option)); }

QAbstractButton& Form1Controls::choiceButton(Option option) const
{
    return static_cast<QAbstractButton&>(control(option));
}

QLineEdit& Form1Controls::textBox(Option option) const { return static_cast<QLineEdit&>(control(option)); }

QComboBox* Form1Controls::dropDown(Option option) const { return qobject_cast<QComboBox*>(&control(option)); }

FileList* Form1Controls::fileList(Option option) const { return qobject_cast<FileList*>(&control(option)); }

// holds() accepts a FileList or a QLabel for a folder, so this cast relies on kOptions naming a
// label for SavePath.
QLabel& Form1Controls::savegameFolder() const { return static_cast<QLabel&>(control(Option::SavePath)); }

QWidget& Form1Controls::named(std::string_view name) const
{
    // value() gives nullptr for an unknown name.
    QWidget* widget = m_byName.value(tableText(name));
    if (!widget)
        missing(name, "control");
    return *widget;
}

} // namespace quarn::ui
