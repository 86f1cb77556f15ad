#pragma once

#include <Qt>

namespace quarn::ui {

// A switch is 0 off, 1 on, 2 greyed; Qt numbers the check states 0 unchecked,
// 1 partially checked, 2 checked. These two translate.
constexpr int switchValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

constexpr Qt::CheckState checkStateOf(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace quarn::ui
