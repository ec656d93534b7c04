#include "store/settings.h"

#include "core/storedkeys.h"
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

QString storedOptionText(Database& db, const char* kind)
{
    // Column 0 comes back as "value;"; its first ";"-part is the value up to its own ";".
    const QString field = db.queryFirstRow(QStringLiteral("select notes from text_conf where kind=?;"),
                                            0, {QString::fromLatin1(kind)});
    return splitPart(field, u';', 1);
}

}  // namespace

namespace {

// The stored keys of the office's options, each with the setting it fills.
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
    {storedkeys::kOwnRates, [](SystemSettings& s, const QString& v) { s.ownRates = toIntDef(v, 0) != 0; }},
    {storedkeys::kBaseRate,
     [](SystemSettings& s, const QString& v) { s.baseRate = Decimal::parse(v, &s.baseRateOutOfRange).value_or(Decimal()); }},
    {storedkeys::kJobCaption, &text<&SystemSettings::jobCaption>},
    {storedkeys::kWorkTitle1, &text<&SystemSettings::workTitle1>},
    {storedkeys::kWorkTitle2, &text<&SystemSettings::workTitle2>},
    {storedkeys::kKindCaption, &text<&SystemSettings::kindCaption>},
    {storedkeys::kContentCaption, &text<&SystemSettings::contentCaption>},
};
// Flags count only as "=True" or "=False".
struct FlagKey {
    const char16_t* key;
    bool SystemSettings::*flag;
};
const FlagKey kTitleFlags[] = {
    {storedkeys::kDurationEntry, &SystemSettings::durationEntry},
    {storedkeys::kAskAdminPassword, &SystemSettings::askAdminPassword},
    {storedkeys::kJobsInProgressOnly, &SystemSettings::jobsInProgressOnly},
};


const StoredKey kTimeRuleKeys[] = {
    {storedkeys::kOvertimeFactor, &text<&SystemSettings::overtimeFactor>},
    {storedkeys::kNightFactor, &text<&SystemSettings::nightFactor>},
    {storedkeys::kMorningFactor, &text<&SystemSettings::morningFactor>},
    {storedkeys::kHolidayOvertimeFactor, &text<&SystemSettings::holidayOvertimeFactor>},
    {storedkeys::kHolidayNightFactor, &text<&SystemSettings::holidayNightFactor>},
    {storedkeys::kHolidayMorningFactor, &text<&SystemSettings::holidayMorningFactor>},
    {storedkeys::kHolidayDayFactor, &text<&SystemSettings::holidayDayFactor>},
    {storedkeys::kRoundDigit, &number<&SystemSettings::roundDigit>},
    {storedkeys::kRoundMode, &number<&SystemSettings::roundMode>},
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
            if (kv.key == QString::fromUtf16(storedkeys::kDepartment).arg(i + 1))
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
    SystemSettings settings;
    applyTitleText(settings, storedOptionText(db, "Title"));
    applyTimeRuleText(settings, storedOptionText(db, "Time_Rule"));
    return settings;
}

QStringList loadRegisteredList(Database& db, const QString& kind)
{
    const QString field = db.queryFirstRow(
        QStringLiteral("select notes from text_conf where kind=?;"), 0, {kind});
    return splitLines(tokenOf(field, 1));
}

}  // namespace daylo
