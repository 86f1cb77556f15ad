#pragma once

// Lets GoogleTest print Qt values in failure messages instead of raw bytes.

#include <QByteArray>
#include <QFlags>
#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// As GoogleTest prints a std::string: quoted, with line breaks and other control bytes escaped.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << ::testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *out << '}';
}

inline void PrintTo(const std::optional<QString>& text, std::ostream* out)
{
    if (text)
        PrintTo(*text, out);
    else
        *out << "nullopt";
}

namespace quarn::test {

// The name Qt gives a value of one of its enumerations, Key_PageDown say, or the number
// where the value has none.
template <class Enum> std::string enumName(Enum value)
{
    const char* key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? std::string(key) : std::to_string(static_cast<int>(value));
}

// The names of a set of Qt's flags, joined by '|': ControlModifier|ShiftModifier.
template <class Enum> std::string enumName(QFlags<Enum> flags)
{
    return QMetaEnum::fromType<QFlags<Enum>>().valueToKeys(flags.toInt()).toStdString();
}

} // namespace quarn::test
