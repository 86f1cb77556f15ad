/*
 * Strips mnemonic markers from captions in one pass from left to right.
 */
#include "ui/accessibility/accessible_text.h"

namespace quarn::ui {

QString withoutMnemonic(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // The character after a marker is kept unexamined: "&Save && E&xit" gives "Save &
            // Exit". A lone "&" at the end vanishes.
            if (++i == caption.size())
                break;
        }
        text += caption.at(i);
    }
    return text;
}

} // namespace quarn::ui
