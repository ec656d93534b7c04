/*
 * Turns the office program's option texts in text_conf into SystemSettings, and holds the table of
 * the tablet's own stored keys. loadSettings reads the 'Title' and 'Time_Rule' rows and keeps each
 * row's text up to its first ";". The apply functions then split that text into lines and match
 * each line's key against tables that pair stored keys with member pointers or setters, so a later
 * line overwrites an earlier one. LocalSettings::value and setValue, connectionFileKeys and
 * tabletOptionKeys all take their keys and fields from tabletSettingKeys, so each key is spelled
 * in one place only.
 */
#include "store/settings.h"

#include "core/textfields.h"
#include "store/database.h"

namespace daylo {

QString SystemSettings::departmentName(int office) const
{
    // The bounds check covers both ends: office 10 or -1 gives an empty name instead of reading
    // outside the array.
    return office >= 0 && office < static_cast<int>(departments.size()) ? departments[office] : QString();
}

QString optionText(const QString& storedNotes)
{
    const qsizetype semicolon = storedNotes.indexOf(u';');
    // For example, "a=1;rest" gives "a=1", and a text with no ";" comes back whole.
    return semicolon < 0 ? storedNotes : storedNotes.left(semicolon);
}

namespace {

void applyFlag(const QString& line, const QString& key, bool& flag)
{
    // Only the exact spellings "=True" and "=False" count. A line such as "[Admin_Opt5]=true" or
    // "[Admin_Opt5]=1" leaves the flag as it was.
    if (line == key + QStringLiteral("=True"))
        flag = true;
    else if (line == key + QStringLiteral("=False"))
        flag = false;
}

// A stored option text up to its first ";", as the office program reads it.
QString optionTextOf(const QString& notes)
{
    // Appending ";" means even a text without one has a separator to end at, so splitPart still
    // has a part to return.
    return splitPart(notes + u';', u';', 1);
}

}  // namespace

namespace {

// The table of stored keys: every key the program reads or writes, spelled as the office
// program and the tablet's files spell it, each with the setting it fills. Nothing else in
// the program spells them.
using Apply = void (*)(SystemSettings&, const QString& value);
struct StoredKey {
    const char16_t* key;
    Apply apply;
};
template <QString SystemSettings::*field>
void text(SystemSettings& s, const QString& v)
{
    s.*field = v;
}
// A value goes through toIntDef with 0 as the fallback argument, so a non-numeric value is stored
// as that fallback.
template <int SystemSettings::*field>
void number(SystemSettings& s, const QString& v)
{
    s.*field = toIntDef(v, 0);
}

// "[Admin_Opt3]" counts as on for any nonzero integer. A base rate that fails to parse becomes a
// zero Decimal, and parse reports through baseRateOutOfRange whether the stored rate was beyond
// range.
const StoredKey kTitleKeys[] = {
    {u"[Admin_Opt3]", [](SystemSettings& s, const QString& v) { s.ownRates = toIntDef(v, 0) != 0; }},
    {u"[Base_Wtanka]",
     [](SystemSettings& s, const QString& v) { s.baseRate = Decimal::parse(v, &s.baseRateOutOfRange).value_or(Decimal()); }},
    {u"[Project_Number]", &text<&SystemSettings::jobCaption>},
    {u"[Works_Title1]", &text<&SystemSettings::workTitle1>},
    {u"[Works_Title2]", &text<&SystemSettings::workTitle2>},
    {u"[TITLE12]", &text<&SystemSettings::kindCaption>},
    {u"[TITLE13]", &text<&SystemSettings::contentCaption>},
};
// Flags count only as "=True" or "=False".
struct FlagKey {
    const char16_t* key;
    bool SystemSettings::*flag;
};
// Flags are kept apart from kTitleKeys because applyFlag compares the whole line, not the split
// key and value.
const FlagKey kTitleFlags[] = {
    {u"[Admin_Opt5]", &SystemSettings::durationEntry},
    {u"[Tablet_Opt1]", &SystemSettings::askAdminPassword},
    {u"[Tablet_Opt2]", &SystemSettings::jobsInProgressOnly},
};


// "[CLUB1]" .. "[CLUB10]": the departments of offices 0 .. 9.
const char16_t* const kDepartmentKey = u"[CLUB%1]";

const StoredKey kTimeRuleKeys[] = {
    {u"[Over_Avr]", &text<&SystemSettings::overtimeFactor>},
    {u"[Night_Avr]", &text<&SystemSettings::nightFactor>},
    {u"[Morning_Avr]", &text<&SystemSettings::morningFactor>},
    {u"[S_Over_Avr]", &text<&SystemSettings::holidayOvertimeFactor>},
    {u"[S_Night_Avr]", &text<&SystemSettings::holidayNightFactor>},
    {u"[S_Morning_Avr]", &text<&SystemSettings::holidayMorningFactor>},
    {u"[S_Day_Avr]", &text<&SystemSettings::holidayDayFactor>},
    {u"[Digit]", &number<&SystemSettings::roundDigit>},
    {u"[Round]", &number<&SystemSettings::roundMode>},
};

// Every entry whose key matches is applied, with no early exit, so a key listed twice in a table
// would run both setters.
template <size_t N>
void applyKeys(SystemSettings& s, const KeyValue& kv, const StoredKey (&keys)[N])
{
    for (const StoredKey& k : keys) {
        if (kv.key == QStringView(k.key))
            k.apply(s, kv.value);
    }
}

}  // namespace

const QList<TabletSettingKey>& tabletSettingKeys()
{
    using S = TabletSetting;
    using F = SettingsFile;
    // This is built once, on the first call. Each default's QVariant type matches the field it
    // fills: text, int or bool.
    static const QList<TabletSettingKey> keys{
        {S::DatabasePath, QStringLiteral("[DATABASE]"), F::Connection, QString()},
        {S::InputStyle, QStringLiteral("[INPUTMODE]"), F::Connection, 0},
        {S::ListSource, QStringLiteral("[LISTOPTION]"), F::Connection, 0},
        {S::IdleLogout, QStringLiteral("[IDLELOGOUT]"), F::Options, 120},
        {S::Language, QStringLiteral("[LANGUAGE]"), F::Options, QStringLiteral("ja")},
        {S::ShareWait, QStringLiteral("[SHARE_WAIT_MS]"), F::Options, 1000},
        {S::Kiosk, QStringLiteral("[KIOSK]"), F::Options, false},
        {S::LogoutAfterRegister, QStringLiteral("[LOGOUT_AFTER_REGISTER]"), F::Options, 0},
        {S::PayLine, QStringLiteral("[PAY_LINE]"), F::Options, true},
    };
    return keys;
}

const TabletSettingKey& tabletSettingKey(TabletSetting setting)
{
    for (const TabletSettingKey& k : tabletSettingKeys()) {
        if (k.setting == setting)
            return k;
    }
    Q_UNREACHABLE();
    return tabletSettingKeys().front();
}

namespace {

// Each setting's field in LocalSettings.
template <typename T>
struct Field {
    TabletSetting setting;
    T LocalSettings::*field;
};
// Each setting sits in exactly one of these tables, chosen by its field's type. value and setValue
// search the three tables in turn.
const Field<QString> kTextFields[] = {{TabletSetting::DatabasePath, &LocalSettings::databasePath},
                                      {TabletSetting::Language, &LocalSettings::language}};
const Field<int> kNumberFields[] = {{TabletSetting::InputStyle, &LocalSettings::inputStyle},
                                    {TabletSetting::ListSource, &LocalSettings::listSource},
                                    {TabletSetting::IdleLogout, &LocalSettings::idleLogoutSeconds},
                                    {TabletSetting::ShareWait, &LocalSettings::shareWaitMs},
                                    {TabletSetting::LogoutAfterRegister, &LocalSettings::logoutAfterRegisterSeconds}};
const Field<bool> kFlagFields[] = {{TabletSetting::Kiosk, &LocalSettings::kiosk},
                                   {TabletSetting::PayLine, &LocalSettings::payLineShown}};

}  // namespace

QVariant LocalSettings::value(TabletSetting setting) const
{
    for (const auto& f : kTextFields) {
        if (f.setting == setting)
            return this->*(f.field);
    }
    for (const auto& f : kNumberFields) {
        if (f.setting == setting)
            return this->*(f.field);
    }
    for (const auto& f : kFlagFields) {
        if (f.setting == setting)
            return this->*(f.field);
    }
    // A setting found in none of the tables gives an invalid QVariant.
    return {};
}

void LocalSettings::setValue(TabletSetting setting, const QVariant& value)
{
    for (const auto& f : kTextFields) {
        if (f.setting == setting)
            this->*(f.field) = value.toString();
    }
    for (const auto& f : kNumberFields) {
        if (f.setting == setting)
            this->*(f.field) = value.toInt();
    }
    for (const auto& f : kFlagFields) {
        if (f.setting == setting)
            this->*(f.field) = value.toBool();
    }
}

const ConnectionFileKeys& connectionFileKeys()
{
    // Built on the first call from the key table, so these strings always match the keys
    // LocalSettings reads and writes.
    static const ConnectionFileKeys keys{tabletSettingKey(TabletSetting::DatabasePath).stored,
                                         tabletSettingKey(TabletSetting::InputStyle).stored,
                                         tabletSettingKey(TabletSetting::ListSource).stored};
    return keys;
}

const TabletOptionKeys& tabletOptionKeys()
{
    const auto stored = [](TabletSetting s) { return tabletSettingKey(s).stored; };
    static const TabletOptionKeys keys{stored(TabletSetting::IdleLogout),         stored(TabletSetting::Language),
                                       stored(TabletSetting::ShareWait),          stored(TabletSetting::Kiosk),
                                       stored(TabletSetting::LogoutAfterRegister), stored(TabletSetting::PayLine)};
    return keys;
}

void applyTitleText(SystemSettings& s, const QString& optionText)
{
    // Flags are tried on every line before the key split. A flag line also reaches applyKeys, but
    // no title key matches it.
    for (const QString& line : splitLines(optionText)) {
        for (const FlagKey& f : kTitleFlags)
            applyFlag(line, QString::fromUtf16(f.key), s.*(f.flag));
        const KeyValue kv = splitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        applyKeys(s, kv, kTitleKeys);
        // The 1-based key maps onto the 0-based office: "[CLUB3]=Sales" sets departments[2], which
        // is office 2.
        for (int i = 0; i < static_cast<int>(s.departments.size()); ++i) {
            if (kv.key == QString::fromUtf16(kDepartmentKey).arg(i + 1))
                s.departments[i] = kv.value;
        }
    }
}

void applyTimeRuleText(SystemSettings& s, const QString& optionText)
{
    for (const QString& line : splitLines(optionText)) {
        const KeyValue kv = splitKeyValue(line);
        // A line with no key, such as a blank line, is skipped.
        if (!kv.key.isEmpty())
            applyKeys(s, kv, kTimeRuleKeys);
    }
}

SystemSettings loadSettings(Database& db)
{
    // Both rows in one read: over a share every read costs its own locks and round trips.
    const QueryResult rows =
        db.query(QStringLiteral("select kind, notes from text_conf where kind in ('Title','Time_Rule');"));
    // If a kind has no row, its text stays empty and every setting it feeds keeps its start value.
    QString title, timeRule;
    bool titleSeen = false, timeRuleSeen = false;
    for (int r = 0; r < rows.size(); ++r) {
        const QString kind = rows.value(r, 0);
        // When a kind has more than one row, only the first row the query returns is used.
        if (kind == u"Title" && !titleSeen) {
            title = optionTextOf(rows.value(r, 1));
            titleSeen = true;
        } else if (kind == u"Time_Rule" && !timeRuleSeen) {
            timeRule = optionTextOf(rows.value(r, 1));
            timeRuleSeen = true;
        }
    }
    SystemSettings settings;
    // The two texts fill separate fields, so the order of these two calls does not change the
    // result.
    applyTitleText(settings, title);
    applyTimeRuleText(settings, timeRule);
    return settings;
}

QStringList loadRegisteredList(Database& db, const QString& kind)
{
    // Only the first matching row's notes are read. The part tokenOf takes from them is split into
    // lines, one list item per line.
    const QString field = db.queryFirstRow(
        QStringLiteral("select notes from text_conf where kind=?;"), 0, {kind});
    return splitLines(tokenOf(field, 1));
}

}  // namespace daylo
