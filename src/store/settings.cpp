#include "settings.h"

#include "database.h"
#include "textfields.h"

namespace daylo {

QString SystemSettings::clubName(int office) const
{
    return office >= 0 && office < static_cast<int>(CLUB.size()) ? CLUB[office] : QString();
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

void applyTitleText(SystemSettings& s, const QString& optionText)
{
    for (const QString& line : splitLines(optionText)) {
        applyFlag(line, QStringLiteral("[Admin_Opt5]"), s.Admin_Opt5);
        applyFlag(line, QStringLiteral("[Tablet_Opt1]"), s.Tablet_Opt1);
        applyFlag(line, QStringLiteral("[Tablet_Opt2]"), s.Tablet_Opt2);
        const KeyValue kv = splitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        if (kv.key == u"[Admin_Opt3]") {
            s.Admin_Opt3 = toIntDef(kv.value, 0);
        } else if (kv.key == u"[Base_Wtanka]") {
            s.Base_Wtanka = Decimal::parse(kv.value, &s.baseRateOutOfRange).value_or(Decimal());
        } else if (kv.key == u"[Project_Number]") {
            s.Project_Number = kv.value;
        } else if (kv.key == u"[Works_Title1]") {
            s.Works_Title1 = kv.value;
        } else if (kv.key == u"[Works_Title2]") {
            s.Works_Title2 = kv.value;
        } else if (kv.key == u"[TITLE12]") {
            s.TITLE12 = kv.value;
        } else if (kv.key == u"[TITLE13]") {
            s.TITLE13 = kv.value;
        } else {
            for (int i = 0; i < static_cast<int>(s.CLUB.size()); ++i) {
                if (kv.key == QStringLiteral("[CLUB%1]").arg(i + 1)) {
                    s.CLUB[i] = kv.value;
                    break;
                }
            }
        }
    }
}

void applyTimeRuleText(SystemSettings& s, const QString& optionText)
{
    struct TextKey {
        const char16_t* key;
        QString SystemSettings::*field;
    };
    static const TextKey textKeys[] = {
        {u"[Over_Avr]", &SystemSettings::Over_Avr},
        {u"[Night_Avr]", &SystemSettings::Night_Avr},
        {u"[Morning_Avr]", &SystemSettings::Morning_Avr},
        {u"[S_Over_Avr]", &SystemSettings::S_Over_Avr},
        {u"[S_Night_Avr]", &SystemSettings::S_Night_Avr},
        {u"[S_Morning_Avr]", &SystemSettings::S_Morning_Avr},
        {u"[S_Day_Avr]", &SystemSettings::S_Day_Avr},
    };
    for (const QString& line : splitLines(optionText)) {
        const KeyValue kv = splitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        for (const TextKey& tk : textKeys) {
            if (kv.key == QStringView(tk.key))
                s.*(tk.field) = kv.value;
        }
        if (kv.key == u"[Digit]")
            s.Digit = toIntDef(kv.value, 0);
        else if (kv.key == u"[Round]")
            s.Round = toIntDef(kv.value, 0);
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
