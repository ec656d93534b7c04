#pragma once
// Every key the program reads or writes, spelled as the office program and the tablet's
// files spell them: the one table of stored names. The settings the program works with
// have names of their own (store/settings.h); the readers map these keys onto them.

namespace daylo::storedkeys {

// The connection file in the data folder.
inline constexpr char16_t kDatabase[] = u"[DATABASE]";
inline constexpr char16_t kInputMode[] = u"[INPUTMODE]";
inline constexpr char16_t kListOption[] = u"[LISTOPTION]";

// The office's 'Title' options in text_conf.
inline constexpr char16_t kDurationEntry[] = u"[Admin_Opt5]";
inline constexpr char16_t kAskAdminPassword[] = u"[Tablet_Opt1]";
inline constexpr char16_t kJobsInProgressOnly[] = u"[Tablet_Opt2]";
inline constexpr char16_t kOwnRates[] = u"[Admin_Opt3]";
inline constexpr char16_t kBaseRate[] = u"[Base_Wtanka]";
inline constexpr char16_t kJobCaption[] = u"[Project_Number]";
inline constexpr char16_t kWorkTitle1[] = u"[Works_Title1]";
inline constexpr char16_t kWorkTitle2[] = u"[Works_Title2]";
inline constexpr char16_t kKindCaption[] = u"[TITLE12]";
inline constexpr char16_t kContentCaption[] = u"[TITLE13]";
inline constexpr char16_t kDepartment[] = u"[CLUB%1]";  // 1 .. 10

// The office's 'Time_Rule' options.
inline constexpr char16_t kOvertimeFactor[] = u"[Over_Avr]";
inline constexpr char16_t kNightFactor[] = u"[Night_Avr]";
inline constexpr char16_t kMorningFactor[] = u"[Morning_Avr]";
inline constexpr char16_t kHolidayOvertimeFactor[] = u"[S_Over_Avr]";
inline constexpr char16_t kHolidayNightFactor[] = u"[S_Night_Avr]";
inline constexpr char16_t kHolidayMorningFactor[] = u"[S_Morning_Avr]";
inline constexpr char16_t kHolidayDayFactor[] = u"[S_Day_Avr]";
inline constexpr char16_t kRoundDigit[] = u"[Digit]";
inline constexpr char16_t kRoundMode[] = u"[Round]";

}  // namespace daylo::storedkeys
