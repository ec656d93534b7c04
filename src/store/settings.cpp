#include "settings.h"

#include "UsqliteDataModule.h"
#include "common.h"

namespace daylo {

QString SystemSettings::clubName(int office) const
{
    return office >= 0 && office < static_cast<int>(CLUB.size()) ? CLUB[office] : QString();
}

QString OptionText(const QString& storedNotes)
{
    const qsizetype semicolon = storedNotes.indexOf(u';');
    return semicolon < 0 ? storedNotes : storedNotes.left(semicolon);
}

namespace {

void ApplyFlag(const QString& line, const QString& key, bool& flag)
{
    if (line == key + QStringLiteral("=True"))
        flag = true;
    else if (line == key + QStringLiteral("=False"))
        flag = false;
}

QString StoredOptionText(TDataModule1& db, const char* kind)
{
    // Column 0 comes back as "value;"; its first ";"-part is the value up to its own ";".
    const QString field = db.QueryFieldList(QStringLiteral("select notes from text_conf where kind=?;"),
                                            0, {QString::fromLatin1(kind)});
    return SplitPart(field, u';', 1);
}

}  // namespace

void ApplyTitleText(SystemSettings& s, const QString& optionText)
{
    for (const QString& line : SplitLines(optionText)) {
        ApplyFlag(line, QStringLiteral("[Admin_Opt5]"), s.Admin_Opt5);
        ApplyFlag(line, QStringLiteral("[Tablet_Opt1]"), s.Tablet_Opt1);
        ApplyFlag(line, QStringLiteral("[Tablet_Opt2]"), s.Tablet_Opt2);
        const KeyValue kv = SplitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        if (kv.key == u"[Admin_Opt3]") {
            s.Admin_Opt3 = ToIntDef(kv.value, 0);
        } else if (kv.key == u"[Base_Wtanka]") {
            s.Base_Wtanka = Decimal::fromText(kv.value);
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

void ApplyTimeRuleText(SystemSettings& s, const QString& optionText)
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
    for (const QString& line : SplitLines(optionText)) {
        const KeyValue kv = SplitKeyValue(line);
        if (kv.key.isEmpty())
            continue;
        for (const TextKey& tk : textKeys) {
            if (kv.key == QStringView(tk.key))
                s.*(tk.field) = kv.value;
        }
        if (kv.key == u"[Digit]")
            s.Digit = ToIntDef(kv.value, 0);
        else if (kv.key == u"[Round]")
            s.Round = ToIntDef(kv.value, 0);
    }
}

SystemSettings LoadSettings(TDataModule1& db)
{
    SystemSettings settings;
    ApplyTitleText(settings, StoredOptionText(db, "Title"));
    ApplyTimeRuleText(settings, StoredOptionText(db, "Time_Rule"));
    return settings;
}

QStringList LoadRegisteredList(TDataModule1& db, const QString& kind)
{
    const QString field = db.QueryFieldList(
        QStringLiteral("select notes from text_conf where kind=?;"), 0, {kind});
    return SplitLines(TokenOf(field, 1));
}

}  // namespace daylo
