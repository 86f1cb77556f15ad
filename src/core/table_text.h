#pragma once

#include <QString>

#include <string_view>

namespace quarn {

// A text of one of the constant tables (captions, keys, control names: plain ASCII) as
// the QString the widgets and the store take.
inline QString tableText(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace quarn
