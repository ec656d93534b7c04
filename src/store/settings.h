#pragma once
// The system options the office program keeps in text_conf, read once at start-up.

#include "decimal.h"

#include <QString>
#include <QStringList>

#include <array>

namespace daylo {

class Database;

// Named after their keys. Every setting keeps its start value (false, 0, empty) when the
// option text lacks its line.
struct SystemSettings {
    // 'Title'
    bool Admin_Opt5 = false;   // true: durations, false: start and end times
    bool Tablet_Opt1 = false;  // the administrator gives a password at login
    bool Tablet_Opt2 = false;  // the job picker lists jobs in progress only
    int Admin_Opt3 = 0;        // 0: the base rate is in force, otherwise the user's rate
    Decimal Base_Wtanka;
    // [Base_Wtanka] is a number beyond what the program can hold (Base_Wtanka is 0 then).
    bool baseRateOutOfRange = false;
    std::array<QString, 10> CLUB;  // CLUB1 .. CLUB10: department names of offices 0 .. 9
    QString Project_Number;
    QString Works_Title1;
    QString Works_Title2;
    QString TITLE12;
    QString TITLE13;
    // 'Time_Rule': factors stay texts; they are parsed where they are used.
    QString Over_Avr;
    QString Night_Avr;
    QString Morning_Avr;
    QString S_Over_Avr;
    QString S_Night_Avr;
    QString S_Morning_Avr;
    QString S_Day_Avr;
    int Digit = 0;
    int Round = 0;

    // The department name of an office number, empty outside 0 .. 9.
    QString clubName(int office) const;
};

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
