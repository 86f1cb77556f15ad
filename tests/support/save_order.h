#pragma once

// The order in which the save writes the keys, written out once for the tests that depend
// on it. With PWAD and DEH on the save writes every key in this order. The startup applies
// the switches with their texts in the order of the first 22 (PWAD to SaveSettingsOnExit)
// and then the choices with theirs in the order of the next 20 (OP1 to OP16) less LIST3.

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::test {

// clang-format off
inline constexpr std::array<std::string_view, 52> kSaveOrder {
    "PWAD", "NOMONSTERS", "FASTMONSTERS", "RESPAWN", "AVG", "TURBO", "TXT6", "TIMER", "TXT5", "NOMMX",
    "HEAPSIZE", "TXT3", "NOMUS", "NOSFX", "NOTRANS", "DEH", "SAVEGAME", "ENABDEMO", "MAXDEMOSIZE",
    "MAXDEMOPARM", "CloseLauncherOnLaunch", "SaveSettingsOnExit",
    "OP1", "OP2", "OP3", "OP4", "OP5", "TXT1", "TXT2", "OP6", "TXT4", "OP7", "OP8", "OP9", "OP10", "OP11",
    "OP12", "OP13", "OP14", "LIST3", "OP15", "OP16",
    "Game", "LEVEL", "SKILL", "SAVEGAMESEL", "PWADUSE", "DEHUSE", "PWADPATH", "DEHPATH", "SAVEPATH",
    "DEMOPATH",
};
// clang-format on

// One row per key and its place in an order.
struct OrderRow {
    std::string name; // the key
    std::size_t position;

    friend void PrintTo(const OrderRow& row, std::ostream* out) { *out << row.name; }
};

inline std::vector<OrderRow> orderRows(std::span<const std::string_view> keys)
{
    std::vector<OrderRow> rows;
    for (std::string_view key : keys)
        rows.push_back({ std::string(key), rows.size() });
    return rows;
}

} // namespace quarn::test
