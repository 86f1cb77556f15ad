#include "settings/stored_settings.h"

#include "core/table_text.h"
#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "settings/stored_number.h"

namespace quarn::settings {
namespace {

// The save writes the game under "Game"; the load asks for "GAME", which finds it only
// because the store ignores letter case.
QString readKey(Option option) { return option == Option::Game ? keyOf(option).toUpper() : keyOf(option); }

} // namespace

StoredSettings StoredSettings::read(const SettingsStore& store)
{
    StoredSettings stored;
    for (const OptionEntry& entry : kOptions) {
        if (entry.key.empty())
            continue; // Text8 is never stored
        // A broken store entry must never keep the window from opening.
        try {
            stored.m_texts[std::size_t(entry.id)]
                = store.read(readKey(entry.id), tableText(entry.loadDefault.value_or(std::string_view())));
        } catch (...) {
        }
    }
    for (const FileNameKey& name : kFileNameKeys) {
        try {
            stored.m_fileNames[std::size_t(name.list)] = store.read(tableText(name.key), QString());
        } catch (...) {
        }
    }
    return stored;
}

int StoredSettings::number(Option option) const { return parseStoredNumber(text(option)).value_or(0); }

std::optional<int> StoredSettings::filePosition(Option option) const
{
    return parseStoredPosition(text(option));
}

const QString& StoredSettings::fileName(Option list) const { return m_fileNames[std::size_t(list)]; }

} // namespace quarn::settings
