#pragma once
// The system options the office program keeps in text_conf, read once at start-up.

#include "store/decimal.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>

#include <array>

namespace daylo {

class Database;

// The office's options, named for what they do; settings.cpp maps each to its stored key.
// Every setting keeps its start value (false, 0, empty) when the option text lacks its line.
struct SystemSettings {
    // 'Title'
    bool durationEntry = false;       // durations instead of start and end times
    bool askAdminPassword = false;    // the administrator gives a password at login
    bool jobsInProgressOnly = false;  // the job picker lists jobs in progress only
    bool ownRates = false;            // each worker's own rate instead of the base rate
    Decimal baseRate;
    bool baseRateOutOfRange = false;  // the stored base rate is beyond what the program holds (0 then)
    std::array<QString, 10> departments;  // names of offices 0 .. 9
    QString jobCaption;      // the job number's title ("仕事番号")
    QString workTitle1;
    QString workTitle2;
    QString kindCaption;     // the work kind's title ("作業種別")
    QString contentCaption;  // the work content's title ("作業内容")
    // 'Time_Rule': factors stay texts; they are parsed where they are used.
    QString overtimeFactor;
    QString nightFactor;
    QString morningFactor;
    QString holidayOvertimeFactor;
    QString holidayNightFactor;
    QString holidayMorningFactor;
    QString holidayDayFactor;
    int roundDigit = 0;  // money rounds to 1, 10 or 100 (0, 1, 2)
    int roundMode = 0;   // half up, down or 0.9 up (0, 1, 2)

    // The department name of an office number, empty outside 0 .. 9.
    QString departmentName(int office) const;
};

// The tablet's own choices, each one key of the table of stored keys (settings.cpp) with its
// default and the file it is kept in: the connection file (where the database is, the input
// style, the list source) or the tablet's options file (the rest).
enum class TabletSetting {
    DatabasePath,
    InputStyle,
    ListSource,
    IdleLogout,
    Language,
    ShareWait,
    Kiosk,
    LogoutAfterRegister,
    PayLine,
};
enum class SettingsFile { Connection, Options };
struct TabletSettingKey {
    TabletSetting setting;
    QString stored;  // "[IDLELOGOUT]"
    SettingsFile file;
    QVariant defaultValue;
};
// Every key, in the order its file writes them.
const QList<TabletSettingKey>& tabletSettingKeys();
const TabletSettingKey& tabletSettingKey(TabletSetting setting);
inline QVariant defaultOf(TabletSetting setting) { return tabletSettingKey(setting).defaultValue; }

// The tablet's own choices as values; each starts at its key's default.
struct LocalSettings {
    QString databasePath = defaultOf(TabletSetting::DatabasePath).toString();
    int inputStyle = defaultOf(TabletSetting::InputStyle).toInt();  // 0 the wizard, 1 the buttons, -1 none chosen
    int listSource = defaultOf(TabletSetting::ListSource).toInt();  // a ListSource, -1 none chosen
    bool wizardInput() const { return inputStyle != 1; }
    // A shared tablet logs its worker out after this long without a touch; 0 never.
    int idleLogoutSeconds = defaultOf(TabletSetting::IdleLogout).toInt();
    // How long a touch waits for a share that shows no sign of life before the tablet serves
    // it from its own store, in milliseconds.
    int shareWaitMs = defaultOf(TabletSetting::ShareWait).toInt();
    // The language the tablet speaks with nobody logged in ("ja", "en", "vi", "zh_CN").
    QString language = defaultOf(TabletSetting::Language).toString();
    // A tablet of its own: the whole screen, and closing asks for the administrator's password.
    bool kiosk = defaultOf(TabletSetting::Kiosk).toBool();
    // After 「登録しました」 the worker is logged out this long after their last touch; 0 never.
    int logoutAfterRegisterSeconds = defaultOf(TabletSetting::LogoutAfterRegister).toInt();
    // The pay line under the entry fields (rates and pay); a tablet may keep it to the office.
    bool payLineShown = defaultOf(TabletSetting::PayLine).toBool();

    // One setting as a value, and set from one.
    QVariant value(TabletSetting setting) const;
    void setValue(TabletSetting setting, const QVariant& value);
};

// The keys of the tablet's own options file, from the table of stored keys.
struct TabletOptionKeys {
    QString idleLogout, language, shareWait, kiosk, logoutAfterRegister, payLine;
};
const TabletOptionKeys& tabletOptionKeys();

// The keys of the connection file's three lines, from the table of stored keys.
struct ConnectionFileKeys {
    QString database, inputMode, listOption;
};
const ConnectionFileKeys& connectionFileKeys();

// The option text of a row as stored: only the part before its first ";" counts.
QString optionText(const QString& storedNotes);

// The lines of the 'Title' and 'Time_Rule' option texts applied in order (last line wins).
void applyTitleText(SystemSettings& settings, const QString& optionText);
void applyTimeRuleText(SystemSettings& settings, const QString& optionText);

// Reads 'Title' and 'Time_Rule' from text_conf. Database errors go to the caller.
SystemSettings loadSettings(Database& db);

// The registered work kinds ('Dialy_List1') or work contents ('Dialy_List2'): one item
// per line of the option text.
QStringList loadRegisteredList(Database& db, const QString& kind);

}  // namespace daylo
