#pragma once

// Stores holding a value "@Variant(...)": a QVariant as QDataStream writes it, whose list
// declares far more items than the value holds. Unpacking one, Qt asks for memory for all
// of them; the fuzzers found such stores.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QString>

#include <cstdint>

namespace quarn::settings {

inline QByteArray hugeListBytes(QMetaType::Type type, std::uint32_t count)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0); // the version QSettings reads its variants with
    stream << std::uint32_t(type) << count;
    return bytes;
}

// The text the store reads for such a value: "@Variant(", each byte one character, ")".
inline QString hugeListText(QMetaType::Type type, std::uint32_t count)
{
    QString text = QStringLiteral("@Variant(");
    for (const char byte : hugeListBytes(type, count))
        text += QChar(char16_t(std::uint8_t(byte)));
    return text + u')';
}

// The INI text of a variant holding a list of type with count items and none given.
inline QByteArray hugeListValue(QMetaType::Type type, std::uint32_t count)
{
    const QByteArray bytes = hugeListBytes(type, count);
    QByteArray text = "@Variant(";
    for (const char byte : bytes)
        text += "\\x" + QByteArray::number(std::uint8_t(byte), 16).rightJustified(2, '0');
    return text + ')';
}

// The game position, a list of variants of 0xfffffff0 items (about 128 GiB).
inline QByteArray hugeListStore()
{
    return "[Startup]\nGame=" + hugeListValue(QMetaType::QVariantList, 0xfffffff0u) + '\n';
}

// The skill position, a list of strings of 0xfffffff0 items (about 96 GiB), and a key
// outside the section with one of 2^27 items (3 GiB).
inline QByteArray hugeStringListsStore()
{
    return "[General]\nx=" + hugeListValue(QMetaType::QStringList, 1u << 27)
        + "\n\n[Startup]\nSKILL=" + hugeListValue(QMetaType::QStringList, 0xfffffff0u) + '\n';
}

} // namespace quarn::settings
