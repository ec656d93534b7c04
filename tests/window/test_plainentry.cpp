// The worker's entry made plain: a date that is not today is named wherever it matters, the
// times ask for themselves, each line of the day has its own delete and correct buttons,
// notes take one-tap phrases, a worker is found by their ID, and a tablet may keep the pay
// line to the office.

#include "windowfixture.h"

#include "entrypages/recentworkpanel.h"

#include "app/loginbanner.h"
#include "controls/touchsize.h"
#include "core/paths.h"
#include "entry/reportdate.h"
#include "entrypages/daysummaryview.h"
#include "entrypages/startendpage.h"
#include "pages/idkeypad.h"

#include <QFile>
#include <QTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace daylo;
using daylo::test::plainExec;

namespace {

// Starts the window in start/end or duration entry with the fixed item lists, button style by
// default. The report page and the day list are found by object name.
class PlainEntry : public daylo::test::WindowTest {
protected:
    // When duration is set, [Admin_Opt5]=True is added; moreOptions come after it. The connection
    // file gets only the input style.
    void startWith(bool duration, int inputStyle = 1, const QString& moreOptions = {})
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) +
                 (duration ? QStringLiteral("[Admin_Opt5]=True\r\n") : QString()) + moreOptions);
        // Each list holds two CRLF-ended items.
        plainExec(dbPath, QStringLiteral("update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'"));
        plainExec(dbPath, QStringLiteral("update text_conf set notes='現場視察\r\n本堂補修\r\n' where kind='Dialy_List2'"));
        writeConnectionFile(dbPath, inputStyle);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    ReportPage* report() const { return find<ReportPage>("reportPage"); }
    TextGrid* dayList() const { return find<TextGrid>("dialygrid"); }
    // Sets the session's date, reloads the day's rows and lets pending events run, so the date
    // panel, line and total reflect the new date before they are read.
    void showDate(const QDate& date)
    {
        window->session().setReportDate(date);
        window->session().reloadDay();
        QApplication::processEvents();
    }
};

// ---- a date nobody misses ----

struct DateCase {
    // Also used as the generated test's name.
    const char* name;
    // The day shown; the Today case makes it 7 May 2015.
    QDate date;
    // true for duration entry, false for start and end times.
    bool duration;
    const char* line;     // over 「登　録」; empty for today
    const char* total;    // the start of the day's total
    const char* stored;   // the start of 「登録しました」
};

// Each DateCase runs the same test once.
class ReportDateNamed : public PlainEntry, public ::testing::WithParamInterface<DateCase> {};

// Away from today, the date panel and its line appear. For every day, the total, the stored
// notice, the stored row and the delete question all carry the day.
TEST_P(ReportDateNamed, WhereverTheWorkerCouldMissIt)
{
    const DateCase& c = GetParam();
    startWith(c.duration);
    loginRow(2);  // 001
    showDate(c.date);
    // A date counts as other than today exactly when its expected line is not empty.
    const bool other = *c.line != 0;
    EXPECT_EQ(find<QWidget>("datePanel")->isVisible(), other);
    EXPECT_EQ(find<QLabel>("otherDayLine")->isVisible(), other);
    if (other) {
        EXPECT_EQ(find<QLabel>("otherDayLine")->text(), QString::fromUtf8(c.line));
        EXPECT_EQ(find<QWidget>("datePanel")->palette().color(QPalette::Window), kOtherDayColour);
        // The line sits over the register button.
        EXPECT_LE(find<QLabel>("otherDayLine")->geometry().bottom(), find<QWidget>("registerButton")->y());
    }
    EXPECT_TRUE(find<DaySummaryView>("daySummary")->text().startsWith(QString::fromUtf8(c.total)))
        << find<DaySummaryView>("daySummary")->text().toStdString();

    fillWork(QStringLiteral("施工"), QStringLiteral("本堂補修"));
    // One hour either way: 1 h 0 min in duration entry, or 19:00 to 20:00 with start and end
    // times.
    if (c.duration)
        report()->setDuration(1, 0);
    else
        report()->setStartEnd(19, 0, 20, 0);
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(find<QLabel>("storedLabel")->accessibleName().startsWith(QString::fromUtf8(c.stored)))
        << find<QLabel>("storedLabel")->accessibleName().toStdString();
    // The newest row for this worker and content, by dialy_id, must carry the shown date rather
    // than today.
    EXPECT_EQ(dbRows("select work_date from workdialy where wdata3='本堂補修' and user_id='001' order by dialy_id desc "
                     "limit 1"),
              QStringList({c.date.toString("yyyy/MM/dd")}));

    // The delete question names the day too.
    dialogs->queueAnswer(mrCancel);
    // Cancel is queued, so the question is asked and answered no.
    click(find<GradientButton>("deleteLineButton1"));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("削除していいですか？")) << messages().front().toStdString();
    // The question contains the day's short text only when the date is not today.
    const QString named = shortDateText(c.date);
    EXPECT_EQ(messages().front().contains(named), other) << named.toStdString();
}

// Today, yesterday with start/end times, the last day of last month in duration entry, and
// tomorrow with start/end times. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Days, ReportDateNamed,
    ::testing::Values(
        DateCase{"Today", QDate(2015, 5, 7), false, "", "本日合計", "登録しました"},
        DateCase{"YesterdayStartEnd", QDate(2015, 5, 6), false, "5/6（水）の日報を入力中", "5/6の合計",
                 "5/6（水）の日報を登録しました"},
        DateCase{"LastMonthDuration", QDate(2015, 4, 30), true, "4/30（木）の日報を入力中", "4/30の合計",
                 "4/30（木）の日報を登録しました"},
        DateCase{"TomorrowStartEnd", QDate(2015, 5, 8), false, "5/8（金）の日報を入力中", "5/8の合計",
                 "5/8（金）の日報を登録しました"}),
    [](const auto& info) { return std::string(info.param.name); });

// Yesterday's line is switched through every language except the source one. Each version must
// differ from the Japanese text, drop its Japanese ending and still carry the date.
TEST_F(PlainEntry, TheOtherDayLineSpeaksEachLanguage)
{
    startWith(false);
    loginRow(2);
    showDate(QDate(2015, 5, 6));
    const QString japanese = find<QLabel>("otherDayLine")->text();
    for (const LanguageChoice& language : Language::choices()) {
        if (language.code == Language::kSource)
            continue;
        useFontsFor(language.code);
        Language::instance().setCode(language.code);
        // Events run so the retranslated texts are in place before they are read.
        QApplication::processEvents();
        SCOPED_TRACE(language.code.toStdString());
        const QString shown = find<QLabel>("otherDayLine")->text();
        EXPECT_NE(shown, japanese);
        EXPECT_FALSE(shown.contains("の日報")) << shown.toStdString();
        // Vietnamese writes the day before the month, as its other dates on the tablet do.
        EXPECT_TRUE(shown.contains(language.code == u"vi" ? "6/5" : "5/6")) << shown.toStdString();
        // In no language may the summary speak of today for a past day.
        EXPECT_FALSE(find<DaySummaryView>("daySummary")->text().contains("本日")) << "not today";
    }
}

// ---- times that ask for themselves ----

struct TimesCase {
    // Also used as the generated test's name.
    const char* name;
    int inputStyle;   // 0 the wizard, 1 the buttons
    bool repeatFirst;  // 「前回と同じ」 filled the start first
};

class TimesAsk : public PlainEntry, public ::testing::WithParamInterface<TimesCase> {};

// A registration without times stops with a message and opens the start/end keys at the first
// missing side. Keying the end's minute returns to the report page with all four selectors
// cleared.
TEST_P(TimesAsk, ARegistrationWithoutTimesIsTakenToTheKeys)
{
    const TimesCase& c = GetParam();
    startWith(false, c.inputStyle);
    loginRow(2);
    fillWork(QStringLiteral("施工"), QStringLiteral("本堂補修"));
    // All four selectors stay outlined while no time is chosen.
    const QStringList selectors{"startHour", "startMinute", "endHour", "endMinute"};
    for (const QString& s : selectors)
        EXPECT_TRUE(find<TimeSelector>(s)->outlined()) << s.toStdString();
    if (c.repeatFirst) {
        click(find<GradientButton>("repeatButton"));
        ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_FALSE(find<TimeSelector>("startHour")->outlined());  // 18:00, after the day's last end
        EXPECT_TRUE(find<TimeSelector>("endHour")->outlined());
    }
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"時間が選択されていません。"}));
    ASSERT_EQ(page(), find<QWidget>("startEndPage"));
    auto* keys = find<StartEndPage>("startEndPage");
    // keyedSide 0 is the start, 1 the end.
    EXPECT_EQ(keys->keyedSide(), c.repeatFirst ? 1 : 0) << "the end is keyed once the start is there";
    // Without the repeat, the start is keyed first, as 8 and 00.
    if (!c.repeatFirst) {
        click(find<GradientButton>("startEndHourKey8"));
        click(find<GradientButton>("startEndMinuteKey00"));
    }
    click(find<GradientButton>("startEndHourKey22"));
    click(find<GradientButton>("startEndMinuteKey15"));
    // 22:15 less 18:00 is 4 h 15 min; 22:15 less 8:00 is 14 h 15 min.
    const char* keyed = c.repeatFirst ? "＝ 4時間15分" : "＝ 14時間15分";
    EXPECT_EQ(find<QLabel>("startEndDuration")->text(), QString::fromUtf8(keyed));
    ASSERT_EQ(page(), report()) << "the end's minute goes back by itself";
    EXPECT_EQ(find<QLabel>("keyedDuration")->text(), QString::fromUtf8(keyed));
    for (const QString& s : selectors)
        EXPECT_FALSE(find<TimeSelector>(s)->outlined()) << s.toStdString();
    dialogs->clear();
    dialogs->queueAnswer(mrYes);  // an overlap question, if any
    click(find<GradientButton>("registerButton"));
    // Hours are stored without a leading zero.
    EXPECT_EQ(dbRows("select starttime||'-'||endtime from workdialy where user_id='001' and endtime='22:15:00'"),
              QStringList({c.repeatFirst ? "18:00:00-22:15:00" : "8:00:00-22:15:00"}));
}

// Both styles, each with and without the repeat first.
INSTANTIATE_TEST_SUITE_P(Styles, TimesAsk,
                         ::testing::Values(TimesCase{"Buttons", 1, false}, TimesCase{"ButtonsAfterRepeat", 1, true},
                                           TimesCase{"Wizard", 0, false}, TimesCase{"WizardAfterRepeat", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The time-keys button is touch-sized and opens the keys, and an end before the start counts past
// midnight. Duration entry hides the button.
TEST_F(PlainEntry, TheKeysButtonOpensTheKeysAndADurationRunsPastMidnight)
{
    startWith(false);
    loginRow(2);
    auto* button = find<GradientButton>("timeKeysButton");
    ASSERT_TRUE(button->isVisible());
    // One pixel of slack for rounding in the pixel conversion.
    EXPECT_GE(button->height(), touch::px(touch::kTarget) - 1);
    click(button);
    ASSERT_EQ(page(), find<QWidget>("startEndPage"));
    // 22:30 to 1:00 crosses midnight and gives 2 h 30 min.
    report()->setStartEnd(22, 30, 1, 0);
    EXPECT_EQ(find<QLabel>("keyedDuration")->text(), QString::fromUtf8("＝ 2時間30分"));
    // -1 for the end's hour and minute leaves the end unset, and the duration line is empty.
    report()->setStartEnd(22, 30, -1, -1);
    EXPECT_TRUE(find<QLabel>("keyedDuration")->text().isEmpty());
    // The duration mode has its own selectors: nothing there is outlined or asked for.
    closeWindow();
    // A new Tablet over the same data folder, so the window starts afresh in duration entry.
    tablet = std::make_unique<Tablet>(dataFolder);
    startWith(true);
    loginRow(2);
    EXPECT_FALSE(find<GradientButton>("timeKeysButton")->isVisible());
    EXPECT_FALSE(find<TimeSelector>("durationHours")->outlined());
}

// ---- delete and correct on each line ----

TEST_F(PlainEntry, EachLineHasADeleteButtonThatAsksAsTheDoubleTapDoes)
{
    // Worker 001 has two rows today. The second line's delete button is checked for size,
    // position, question and undo.
    startWith(false);
    loginRow(2);  // two rows today
    auto* remove = find<GradientButton>("deleteLineButton2");
    ASSERT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->accessibleName(), "削除");
    EXPECT_EQ(find<GradientButton>("editLineButton2")->accessibleName(), "修正");
    EXPECT_GE(remove->height(), touch::px(touch::kTarget) - 1);
    // Level with its line.
    const QRect line = dayList()->visualRect(dayList()->model()->index(1, 1));
    const int lineCentre = dayList()->viewport()->mapTo(report(), line.center()).y();
    // The button must sit within one touch pixel of the line's centre.
    EXPECT_NEAR(remove->mapTo(report(), remove->rect().center()).y(), lineCentre, touch::px(1));
    // Column 4 holds the content, which the question must quote.
    const QString content = dayList()->cell(4, 2);
    // OK confirms the delete.
    dialogs->queueAnswer(mrOK);
    click(remove);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("削除していいですか？"));
    EXPECT_TRUE(messages().front().contains(content));
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='001'"), QStringList({"1"}));
    // The undo bar counts down.
    ASSERT_TRUE(find<QWidget>("undoBar")->isVisible());
    // accessibleName carries the label's text with the seconds left.
    EXPECT_EQ(find<QLabel>("undoLabel")->accessibleName(), "削除しました　あと10秒");
    click(find<GradientButton>("undoButton"));
    // Undo puts the deleted row back.
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='001'"), QStringList({"2"}));
    // Only lines with a row have buttons.
    EXPECT_EQ(window->findChildren<GradientButton*>(QRegularExpression("^deleteLineButton")).size(), 2);
}

// Also used as the generated test's name.
struct EditCase {
    const char* name;
    bool duration;
};

class Correction : public PlainEntry, public ::testing::WithParamInterface<EditCase> {};

// Correcting a line fills the form with it. Registering replaces the row without an overlap
// question, and undo restores the table exactly.
TEST_P(Correction, ReplacesTheRowAndTheUndoBringsTheOldOneBack)
{
    const EditCase& c = GetParam();
    startWith(c.duration);
    loginRow(2);
    // A snapshot of the whole table, compared after the undo.
    const QStringList before = wholeTable();
    const int line = dayList()->cell(4, 1) == "現場視察" ? 1 : 2;
    click(find<GradientButton>(QStringLiteral("editLineButton%1").arg(line)));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // The line in the form.
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140617A");
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "打合");
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "現場視察");
    EXPECT_TRUE(find<QPlainTextEdit>("notesEdit")->toPlainText().startsWith("日付・仕事番号"));
    if (c.duration) {
        EXPECT_EQ(find<TimeSelector>("durationHours")->choice(), "2");
        EXPECT_EQ(find<TimeSelector>("durationMinutes")->choice(), "30");
    } else {
        // With start and end times, the line shows 9:30 to 12:00.
        EXPECT_EQ(report()->startEnd(), std::make_pair(KeyedTime{9, 30}, KeyedTime{12, 0}));
    }
    EXPECT_TRUE(find<QLabel>("editingLine")->isVisible());
    // Corrected: another content and end.
    report()->setWorkContent(QStringLiteral("本堂補修"));
    if (c.duration)
        report()->setDuration(3, 0);
    else
        report()->setStartEnd(9, 30, 12, 30);
    click(find<GradientButton>("registerButton"));
    // The corrected row's own old times must not be reported as an overlap.
    ASSERT_TRUE(dialogs->messages().isEmpty()) << "its own old times ask nothing: " << messages().join('|').toStdString();
    EXPECT_FALSE(find<QLabel>("editingLine")->isVisible());
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='001'"), QStringList({"2"}));
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='現場視察' and user_id='001'"), QStringList({"0"}));
    // Duration entry keeps the old start and end, written with two-digit hours, and stores the new
    // 3:00:00 in atime. Start/end entry stores the new end with atime 0:00:00. dialy_id>4 picks
    // out the replacement row.
    EXPECT_EQ(dbRows(QStringLiteral("select starttime, endtime, atime from workdialy where user_id='001' and "
                                    "wdata3='本堂補修' and dialy_id>4")),
              QStringList({c.duration ? "09:30:00|12:00:00|3:00:00" : "9:30:00|12:30:00|0:00:00"}));
    ASSERT_TRUE(find<QWidget>("undoBar")->isVisible());
    EXPECT_TRUE(find<QLabel>("undoLabel")->accessibleName().startsWith("修正しました"));
    click(find<GradientButton>("undoButton"));
    // After the undo the replacement is gone, and the table matches the snapshot.
    EXPECT_EQ(wholeTable(), before);
}

INSTANTIATE_TEST_SUITE_P(BothEntryModes, Correction,
                         ::testing::Values(EditCase{"StartEnd", false}, EditCase{"Duration", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line's row went, moved or was renumbered at the office while the worker was correcting
// it: nothing is replaced, the worker is told, and what they keyed stays in the form to be
// registered anew.
struct StaleCase {
    // SQL run against the database between opening the correction and registering it.
    const char* name;
    const char* officeEdit;
};

class StaleCorrection : public PlainEntry, public ::testing::WithParamInterface<StaleCase> {};

// The line being corrected is changed at the office after the form was filled. Registering must
// store and delete nothing, warn, end the correction and keep what was keyed.
TEST_P(StaleCorrection, ReplacesNothingAndKeepsTheFields)
{
    startWith(false);
    loginRow(2);
    const int line = dayList()->cell(4, 1) == "現場視察" ? 1 : 2;
    click(find<GradientButton>(QStringLiteral("editLineButton%1").arg(line)));
    report()->setWorkContent(QStringLiteral("本堂補修"));
    report()->setStartEnd(18, 0, 19, 45);
    plainExec(dbPath, QString::fromUtf8(GetParam().officeEdit));
    // The table after the office's change; registering must leave it exactly like this.
    const QStringList atTheOffice = wholeTable();
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"この日報は他の端末で変更されています。一覧を更新します。"}));
    EXPECT_EQ(wholeTable(), atTheOffice) << "nothing stored, nothing deleted";
    EXPECT_FALSE(find<QLabel>("editingLine")->isVisible());
    EXPECT_FALSE(find<QWidget>("undoBar")->isVisible());
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "本堂補修");
    EXPECT_EQ(report()->startEnd(), std::make_pair(KeyedTime{18, 0}, KeyedTime{19, 45}));
    // Registered again, it is a new row beside the office's.
    dialogs->clear();
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='001' and starttime='18:00:00' and "
                     "wdata3='本堂補修'"),
              QStringList({"1"}));
    // One new row and nothing else.
    EXPECT_EQ(int(wholeTable().size()), int(atTheOffice.size()) + 1);
}

// Three office changes: the row deleted, its start moved, or its dialy_id raised by 100.
INSTANTIATE_TEST_SUITE_P(
    OfficeEdits, StaleCorrection,
    ::testing::Values(StaleCase{"Deleted", "delete from workdialy where user_id='001' and wdata3='現場視察'"},
                      StaleCase{"Moved", "update workdialy set starttime='9:00:00' where user_id='001' and "
                                         "wdata3='現場視察'"},
                      StaleCase{"Renumbered", "update workdialy set dialy_id=dialy_id+100 where user_id='001' and "
                                              "wdata3='現場視察'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The office's own table: no key, and columns holding whatever the office put there.
TEST_F(PlainEntry, ACorrectionOfAnOfficeRowUndoesByteForByte)
{
    // workdialy is rebuilt with no key and loose column types.
    plainExec(dbPath, "drop table workdialy");
    plainExec(dbPath, "create table workdialy(dialy_id,user_id varchar(10),work_date,starttime,endtime,"
                      "wdata1,wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind integer,"
                      "r_tanka,z_tanka,n_tanka,m_tanka,notes)");
    // The rest of each row mixes storage classes (text, a real, integers, a blob and a NULL), so
    // the undo must return each value in its own class.
    const QString rest = "'10:00:00','NA140618A','K',cast(X'43FF' as text),1500.5,0,X'00FF10',NULL,'0:00:00',"
                         "'0:00:00','0:00:00',0,1500,1875,2250,1800,cast(X'E3818280' as text)";
    // Twins: the second one corrected, the first left as it is.
    for (const char* start : {"'9:00:00'", "'9:00:00'"})
        plainExec(dbPath, QStringLiteral("insert into workdialy values(7,'002','2015/05/07',%1,%2)")
                              .arg(QString::fromLatin1(start), rest));
    startWith(false);
    // Row 3 is worker 002, who owns the twins.
    loginRow(3);
    const QStringList before = wholeTable();
    // Both twins share dialy_id 7, so only their rowids tell them apart.
    ASSERT_EQ(before.size(), 2);
    click(find<GradientButton>("editLineButton2"));
    report()->setWorkContent(QStringLiteral("本堂補修"));
    report()->setStartEnd(9, 0, 10, 30);
    dialogs->queueAnswer(mrYes);  // its twin starts at the same time
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(dbRows("select count(*) from workdialy"), QStringList({"2"}));
    // The twin as it was, and the new row.
    EXPECT_EQ(dbRows("select typeof(wdata3)||':'||hex(wdata3) from workdialy where rowid=1"), QStringList({"text:43FF"}));
    EXPECT_EQ(dbRows("select wdata3, starttime, endtime from workdialy where rowid<>1"),
              QStringList({"本堂補修|9:00:00|10:30:00"}));
    // The undo about to run restores a correction, not a delete.
    ASSERT_TRUE(window->session().undoIsCorrection());
    dialogs->clear();
    click(find<GradientButton>("undoButton"));
    // The restore asks no question.
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // Both twins are exactly as before, storage classes included.
    EXPECT_EQ(wholeTable(), before);
}

// ---- phrases ----

TEST_F(PlainEntry, PhrasesKeptOnTheSettingsPageAreOneTapAwayWithTheWorkersLastNotes)
{
    // An office file the program did not make: no table of the program's own yet.
    ASSERT_EQ(dbRows("select count(*) from sqlite_master where name='daylo_phrases'"), QStringList({"0"}));
    // The office's tables and indexes: all but the program's own (daylo_*).
    const QString office = "select name from sqlite_master where name not like 'daylo\\_%' escape '\\' and name "
                           "not like 'sqlite\\_autoindex\\_daylo\\_%' escape '\\' order by name";
    // A snapshot of the office's own tables and indexes, compared after the phrases are saved.
    const QStringList officeTables = dbRows(office);
    startWith(false);
    loginRow(2);
    // With no phrases saved yet, the panel offers 001's own past notes, newest first.
    click(find<GradientButton>("phraseButton"));
    // 001's own notes only (no phrases yet): newest first.
    ASSERT_TRUE(find<QWidget>("phrasePanel")->isVisible()) << messages().join('|').toStdString();
    EXPECT_TRUE(find<GradientButton>("phraseChoice0")->caption().startsWith("作業単価は"));
    click(find<GradientButton>("phraseCloseButton"));

    loginRow(1);  // the administrator
    click(find<GradientButton>("settingsButton"));
    ASSERT_EQ(page(), find<QWidget>("settingsPage"));
    click(find<GradientButton>("editPhrasesButton"));
    ASSERT_TRUE(find<QWidget>("phraseEditor")->isVisible());
    EXPECT_TRUE(find<QPlainTextEdit>("phraseEdit")->toPlainText().isEmpty());
    // A blank line between two phrases, and markup in the second.
    find<QPlainTextEdit>("phraseEdit")->setPlainText("雨天のため中止\n\n<b>材料待ち</b>\n");
    click(find<GradientButton>("savePhrasesButton"));
    EXPECT_EQ(messages(), QStringList({"定型文を保存しました。"}));
    // The blank line is dropped, and the rest are numbered from 1 in order with their markup kept.
    EXPECT_EQ(dbRows("select sort_no, phrase from daylo_phrases order by sort_no"),
              QStringList({"1|雨天のため中止", "2|<b>材料待ち</b>"}));
    // The office's tables as they were, the program's own beside them.
    EXPECT_EQ(dbRows(office), officeTables);
    EXPECT_EQ(dbRows("select count(*) from sqlite_master where name='daylo_phrases'"), QStringList({"1"}));

    loginRow(2);
    // A note already in the edit, to see how a phrase is added to it.
    find<QPlainTextEdit>("notesEdit")->setPlainText("朝礼");
    click(find<GradientButton>("phraseButton"));
    ASSERT_TRUE(find<QWidget>("phrasePanel")->isVisible());
    EXPECT_EQ(find<GradientButton>("phraseChoice1")->caption(), "<b>材料待ち</b>");  // shown as written
    // The chosen phrase goes on a new line after the note, and the panel closes.
    click(find<GradientButton>("phraseChoice1"));
    EXPECT_EQ(find<QPlainTextEdit>("notesEdit")->toPlainText(), "朝礼\n<b>材料待ち</b>");
    EXPECT_FALSE(find<QWidget>("phrasePanel")->isVisible());
}

// Eight notes for 003 alternate between one repeated text and numbered ones. The panel lists five
// distinct notes, newest first, with the repeated one only once.
TEST_F(PlainEntry, TheLastFiveDifferentNotesNewestFirst)
{
    // Odd i gives 同じ and even i gives メモ0, メモ2, メモ4 and メモ6. dialy_ids run from 100 to 107, all on
    // the same day and times.
    for (int i = 0; i < 8; ++i) {
        plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,daykind,"
                                         "notes) values(%1,'003','2015/05/01','8:00:00','9:00:00',0,'%2')")
                              .arg(100 + i)
                              .arg(i % 2 ? QStringLiteral("同じ") : QStringLiteral("メモ%1").arg(i)));
    }
    startWith(false);
    // Row 4 is worker 003.
    loginRow(4);
    click(find<GradientButton>("phraseButton"));
    QStringList shown;
    for (GradientButton* b : find<RecentWorkPanel>("phrasePanel")->choiceButtons())
        shown << b->caption();
    // 同じ is newest through i = 7 and appears once; the four numbered notes follow, newest first,
    // making five.
    EXPECT_EQ(shown, QStringList({"同じ", "メモ6", "メモ4", "メモ2", "メモ0"}));
}

// ---- a name found fast and confirmed ----

TEST_F(PlainEntry, ThreeDigitsLogAWorkerInAndTheBannerLetsThemSayItIsNotThem)
{
    // Three ID keys log a worker in at once, and the banner's button logs them out again. An
    // unknown ID is reported, and a login by tapping a line shows the banner, which hides itself
    // when its timer runs out.
    startWith(false);
    click(find<GradientButton>("loginButton"));
    ASSERT_EQ(page(), find<QWidget>("userPage"));
    // The third digit completes the ID 002 and logs in without any further key.
    for (const char* key : {"idKey0", "idKey0", "idKey2"})
        click(find<GradientButton>(QString::fromLatin1(key)));
    EXPECT_EQ(window->session().worker().id, "002");
    EXPECT_EQ(page(), report());
    auto* banner = find<LoginBanner>("loginBanner");
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(find<QLabel>("loginBannerLabel")->accessibleName(), "作業員2 さんでログインしました");
    click(find<GradientButton>("wrongWorkerButton"));
    // The logout is waited for, as it is not done by the time the click returns.
    ASSERT_TRUE(waitFor([&] { return !window->session().loggedIn(); }));
    EXPECT_EQ(page(), find<QWidget>("userPage"));
    EXPECT_FALSE(banner->isVisible());

    // An ID nobody has: told, nobody logged in.
    for (const char* key : {"idKey9", "idKey9", "idKey9"})
        click(find<GradientButton>(QString::fromLatin1(key)));
    // Nobody has the ID 999.
    EXPECT_EQ(messages(), QStringList({"利用者ID 999 が見つかりません。"}));
    EXPECT_FALSE(window->session().loggedIn());

    // A tap on a line shows the banner too, and it goes by itself.
    loginRow(2);
    ASSERT_TRUE(banner->isVisible());
    // Its three seconds run out at once: the test does not wait them.
    auto* timer = banner->findChild<QTimer*>(QStringLiteral("loginBannerTimer"));
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_EQ(timer->interval(), LoginBanner::kShownMs);
    // Restarted with 0 ms, the timer fires on the next turn of the event loop.
    timer->start(0);
    EXPECT_TRUE(waitFor([&] { return !banner->isVisible(); }));
    // The banner going away leaves 001 logged in.
    EXPECT_EQ(window->session().worker().id, "001");
}

// The administrator's ID 000 does not log in by keys alone. A masked password prompt follows, and
// the password it takes is the computer_name set here for user 000.
TEST_F(PlainEntry, TheAdministratorsIdStillAsksForThePassword)
{
    plainExec(dbPath, "update user_list set computer_name='secret' where user_id='000'");
    startWith(false, 1, QStringLiteral("[Tablet_Opt1]=True\r\n"));
    click(find<GradientButton>("loginButton"));
    // This is the answer to the next masked prompt; a wrong one leaves nobody logged in.
    dialogs->queueText(true, "wrong");
    for (const char* key : {"idKey0", "idKey0", "idKey0"})
        click(find<GradientButton>(QString::fromLatin1(key)));
    // prompts records each prompt with "masked:" before its text.
    EXPECT_EQ(dialogs->prompts(), QStringList({"masked:パスワードを入力してください"}));
    EXPECT_FALSE(window->session().loggedIn());
    dialogs->queueText(true, "secret");
    for (const char* key : {"idKey0", "idKey0", "idKey0"})
        click(find<GradientButton>(QString::fromLatin1(key)));
    EXPECT_TRUE(window->session().worker().isAdministrator());
}

// ---- the pay line for the worker alone ----

TEST_F(PlainEntry, ATabletMayKeepThePayLineToTheOfficeAndKeepsTheChoiceAtOnce)
{
    // Duration entry shows the worker a pay preview.
    startWith(true);
    loginRow(2);
    EXPECT_TRUE(find<QLabel>("payPreview")->isVisible());
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("loginSettingsTab"));
    auto* payLine = find<RadioGroup>("payLine");
    // Index 0 is the choice on a fresh tablet.
    EXPECT_EQ(payLine->itemIndex(), 0);
    // Item 1 writes [PAY_LINE]=0 to the tablet options file at once, with no save step.
    click(payLine->item(1));
    // Written the moment it is chosen.
    QFile options(tabletOptionsPath(dataFolder));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    EXPECT_TRUE(options.readAll().contains("[PAY_LINE]=0"));
    loginRow(2);
    // With that choice made, 001 sees no pay preview.
    EXPECT_FALSE(find<QLabel>("payPreview")->isVisible());
    // A new start reads it.
    closeWindow();
    // A fresh Tablet over the same data folder, so the choice can only come from the options file.
    tablet = std::make_unique<Tablet>(dataFolder);
    start();
    loginRow(2);
    EXPECT_FALSE(find<QLabel>("payPreview")->isVisible());
}

}  // namespace
