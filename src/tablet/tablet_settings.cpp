// The tablet's settings, of which it is the one owner: each key written to its file the
// moment it is chosen and announced by its key; and what the pages read through it.

#include "tablet/tablet.h"

#include "core/paths.h"
#include "store/connectionfile.h"

#include <QScopeGuard>

namespace daylo {

QVariant Tablet::setting(TabletSetting setting) const
{
    if (setting == TabletSetting::DatabasePath && !nextDatabasePath_.isEmpty())
        return nextDatabasePath_;
    return settings_.value(setting);
}

void Tablet::changeSetting(TabletSetting setting, const QVariant& value)
{
    if (this->setting(setting) == value)
        return;
    // The database in use stays until the next start; the rest count from now.
    if (setting == TabletSetting::DatabasePath)
        nextDatabasePath_ = value.toString();
    else
        settings_.setValue(setting, value);
    session_.setPayLineShown(settings_.payLineShown);
    const auto told = qScopeGuard([this, setting] { emit settingChanged(setting); });
    // Kept from the moment it is chosen, also over a power cut.
    if (tabletSettingKey(setting).file == SettingsFile::Options) {
        writeTabletOptions(tabletOptionsPath(dataFolder_), settings_);
    } else {
        writeConnectionFile(connectionFilePath(dataFolder_), this->setting(TabletSetting::DatabasePath).toString(),
                            settings_.inputStyle, settings_.listSource);
    }
}

void Tablet::changeSettings(const LocalSettings& settings)
{
    for (const TabletSettingKey& key : tabletSettingKeys()) {
        if (key.setting != TabletSetting::DatabasePath)
            changeSetting(key.setting, settings.value(key.setting));
    }
}

QStringList Tablet::saveSettings()
{
    QStringList failures;
    QString database = setting(TabletSetting::DatabasePath).toString();
    if (database.isEmpty())
        database = defaultDatabasePath(dataFolder_);
    try {
        writeConnectionFile(connectionFilePath(dataFolder_), database, settings_.inputStyle, settings_.listSource);
    } catch (const std::exception& e) {
        failures << QString::fromUtf8(e.what());
    }
    try {
        writeTabletOptions(tabletOptionsPath(dataFolder_), settings_);
    } catch (const std::exception& e) {
        failures << QString::fromUtf8(e.what());
    }
    return failures;
}

}  // namespace daylo
