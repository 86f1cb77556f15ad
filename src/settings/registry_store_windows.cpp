#include "settings/registry_store_windows.h"

#include "platform/store_files/registry.h"
#include "settings/store_text.h"

#include <QSettings>

namespace quarn::settings {

namespace {

namespace registry = platform::registry;

QString registryPath(const QString& application)
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + application;
}
QString liveSection(const QString& application) { return application + u'\\' + sectionName(); }
QString freshSection(const QString& application) { return liveSection(application) + QStringLiteral(".new"); }
QString oldSection(const QString& application) { return liveSection(application) + QStringLiteral(".old"); }

// The group a reader takes the values from.
QString readableGroup(const QString& application)
{
    if (!registry::keyExists(liveSection(application)) && registry::keyExists(oldSection(application)))
        return sectionName() + QStringLiteral(".old");
    return sectionName();
}

// Undoes what a save cut short left behind.
bool repairInterruptedSave(const QString& application)
{
    const QString live = liveSection(application);
    const QString old = oldSection(application);
    if (!registry::keyExists(live) && registry::keyExists(old) && !registry::renameKey(old, sectionName()))
        return false;
    return registry::removeKey(old) && registry::removeKey(freshSection(application));
}

bool writeFreshSection(const QString& application, const QList<StoreEntry>& entries)
{
    QSettings settings(registryPath(application), QSettings::NativeFormat);
    settings.beginGroup(sectionName() + QStringLiteral(".new"));
    for (const auto& [key, text] : entries)
        settings.setValue(key, text);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

RegistryStore::RegistryStore(QString key)
    : m_key(std::move(key))
{
}

std::optional<QString> RegistryStore::read(const QString& key) const
{
    const QString group = readableGroup(m_key);
    // A number the registry holds is unsigned; QSettings would give 0xFFFFFFFF as -1.
    if (const std::optional<quint64> number = registry::storedNumber(m_key + u'\\' + group, key))
        return QString::number(*number);
    QSettings settings(registryPath(m_key), QSettings::NativeFormat);
    settings.beginGroup(group);
    if (!settings.contains(key))
        return std::nullopt;
    return textOf(settings.value(key));
}

WriteResult RegistryStore::write(const QList<StoreEntry>& entries, UnreadableStore)
{
    // QSettings would take a separator in a name for a subkey.
    for (const auto& entry : entries)
        if (entry.first.isEmpty() || entry.first.contains(u'/') || entry.first.contains(u'\\'))
            return false;
    // One save at a time: two launchers saving together would trip over each other's copy.
    QString lockName = QStringLiteral("Velmarun-save-") + m_key;
    lockName.replace(u'\\', u'-');
    const registry::SessionLock lock(lockName);
    if (!lock.held() || !repairInterruptedSave(m_key))
        return false;

    const QString live = liveSection(m_key);
    const QString fresh = freshSection(m_key);
    if (!registry::copyKey(live, fresh))
        return false;
    if (!writeFreshSection(m_key, entries)
        || (registry::keyExists(live)
            && !registry::renameKey(live, sectionName() + QStringLiteral(".old")))) {
        registry::removeKey(fresh);
        return false;
    }
    if (!registry::renameKey(fresh, sectionName()))
        return false; // the old section stays readable as "Startup.old"
    return registry::removeKey(oldSection(m_key));
}

} // namespace quarn::settings
