#include "store/settings.h"

#include "core/textfields.h"
#include "store/database.h"

namespace daylo {

QString SystemSettings::departmentName(int office) const
{
    return office >= 0 && office < static_cast<int>(departments.size()) ? departments[office] : QString();
}

QString optionText(const QString& storedNotes)
{
    const qsizetype semicolon = storedNotes.indexOf(u';');
    return semicolon < 0 ? storedNotes : storedNotes.left(semicolon);
}

namespace {

void applyFlag(const QString& line, const QString& key, bool& flag)
{
    if (line == key + QStringLiteral("=True"))
        flag = true;
    else if (line == key + QStringLiteral("=False"))
        flag = false;
}

// A stored option text up to its first ";", as the office program reads it.
QString optionTextOf(const QString& notes)
{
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
template <int SystemSettings::*field>
void number(SystemSettings& s, const QString& v)
{
    s.*field = toIntDef(v, 0);
}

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

template <size_t N>
void applyKeys(SystemSettings& s, const KeyValue& kv, const StoredKey (&keys)[N])
{
    for (const StoredKey& k : keys) {
        if (kv.key == QStringView(k.key))
            k.apply(s, kv.value);
    }
}

}  // namespace

const ConnectionFileKeys& connectionFileKeys()
{
    static const ConnectionFileKeys keys{QStringLiteral("[DATABASE]"), QStringLiteral("[INPUTMODE]"),
                                         QStringLiteral("[LISTOPTION]")};
    return keys;
}

const TabletOptionKeys& tabletOptionKeys()
{
    static const TabletOptionKeys keys{QStringLiteral("[IDLELOGOUT]"), QStringLiteral("[LANGUAGE]"),
                                       QStringLiteral("[SHARE_WAIT_MS]"), QStringLiteral("[KIOSK]"),
                                       QStringLiteral("[LOGOUT_AFTER_REGISTER]"), QStringLiteral("[PAY_LINE]")};
    return keys;
}

void applyTitleText(SystemSettings& s, const QString& optionText)
{
    for (const QString& line : splitLines(optionText)) {
        for (const FlagKey& f : kTitleFlags)
            applyFlag(line, QString::fromUtf16(f.key), s.*(f.flag));
        const KeyValue kv = splitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        applyKeys(s, kv, kTitleKeys);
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
        if (!kv.key.isEmpty())
            applyKeys(s, kv, kTimeRuleKeys);
    }
}

SystemSettings loadSettings(Database& db)
{
    // Both rows in one read: over a share every read costs its own locks and round trips.
    const QueryResult rows =
        db.query(QStringLiteral("select kind, notes from text_conf where kind in ('Title','Time_Rule');"));
    QString title, timeRule;
    bool titleSeen = false, timeRuleSeen = false;
    for (int r = 0; r < rows.size(); ++r) {
        const QString kind = rows.value(r, 0);
        if (kind == u"Title" && !titleSeen) {
            title = optionTextOf(rows.value(r, 1));
            titleSeen = true;
        } else if (kind == u"Time_Rule" && !timeRuleSeen) {
            timeRule = optionTextOf(rows.value(r, 1));
            timeRuleSeen = true;
        }
    }
    SystemSettings settings;
    applyTitleText(settings, title);
    applyTimeRuleText(settings, timeRule);
    return settings;
}

QStringList loadRegisteredList(Database& db, const QString& kind)
{
    const QString field = db.queryFirstRow(
        QStringLiteral("select notes from text_conf where kind=?;"), 0, {kind});
    return splitLines(tokenOf(field, 1));
}

}  // namespace daylo
