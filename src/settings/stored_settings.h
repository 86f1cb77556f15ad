#pragma once

#include "core/launch_options.h"

#include <QString>

#include <array>
#include <optional>

namespace quarn::settings {

class SettingsStore;

// Every stored text of the options, read from the store once, when the launcher starts:
// the window starts its folder reads from it, and the startup applies it. Reading changes
// nothing in the store, so reading every key at once gives the startup what reading each
// where it is applied would.
class StoredSettings final {
public:
    // Reads each key, in the order of the option table, with its load default. Each read is
    // a step of its own: one that fails leaves that text empty, which gives no number, and
    // the others are still read.
    static StoredSettings read(const SettingsStore& store);

    // The stored text of an option, its load default when the key is absent.
    const QString& text(Option option) const { return m_texts[std::size_t(option)]; }
    // The text as a whole number; 0 when it gives none.
    int number(Option option) const;
    // The text as a position in a file list (PWADUSE, DEHUSE, LIST3), over the whole range
    // a list can show; nullopt when it gives none.
    std::optional<int> filePosition(Option option) const;
    // The stored name of a file list's file (PWADFILE, DEHFILE, DEMOFILE for PwadUse,
    // DehUse, List3); "" when none is stored.
    const QString& fileName(Option list) const;

private:
    std::array<QString, kOptionCount> m_texts;
    std::array<QString, kOptionCount> m_fileNames; // by the list's position option
};

} // namespace quarn::settings
