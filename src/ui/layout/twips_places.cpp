/*
 * Pairs each row with its widget at construction; apply() converts with the scale of that moment,
 * so it can run again after setTwipScale().
 */
#include "ui/layout/twips_places.h"

#include "core/table_text.h"
#include "ui/layout/twips.h"

#include <QWidget>

namespace quarn::ui {

TwipsPlaces::TwipsPlaces(const QWidget& window, std::span<const Place> places)
{
    m_places.reserve(places.size());
    for (const Place& place : places) {
        auto* widget = window.findChild<QWidget*>(tableText(place.name));
        // A missing name ends the program here, so apply() never meets a null widget.
        if (!widget)
            qFatal("%s has no control named %.*s", qPrintable(window.objectName()), int(place.name.size()),
                place.name.data());
        m_places.emplace_back(widget, place);
    }
}

// The widgets are not owned and must still exist at each call.
void TwipsPlaces::apply() const
{
    for (const auto& [widget, place] : m_places)
        widget->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
}

} // namespace quarn::ui
