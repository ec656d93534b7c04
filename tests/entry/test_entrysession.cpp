// The entry session without a window: logging in, preparing, storing, deleting, undoing and
// repeating entries through the shared file, checked against the rows it leaves there.

#include "entry/entrysession.h"
#include "entry/steps.h"
#include "store/settings.h"

#include "testutil.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;
using daylo::test::testNow;

namespace {

// The office's title options: the captions the input() helper passes for job, kind and content,
// two CLUB entries, and a base rate of 1500 that the expected figures below rest on.
const char* kTitleOptions = "[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n"
                            "[CLUB1]=工事部\r\n[CLUB2]=設計部\r\n[Base_Wtanka]=1500\r\n";
// Multipliers for overtime, night and early morning, with their S_ counterparts for Sundays and
// holidays; Digit and Round are 0. From 1500 they give the weekday rates 1875, 2250 and 1800, and
// the Sunday rates 2025, 2400, 2400 and 2025.
const char* kTimeRule = "[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=1.2\r\n"
                        "[S_Day_Avr]=1.35\r\n[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.6\r\n"
                        "[S_Morning_Avr]=1.35\r\n[Digit]=0\r\n[Round]=0\r\n";
// Switches the session to duration entries, as the duration cases and durationEntry() show.
const char* kDuration = "[Admin_Opt5]=True\r\n";
// Makes the worker's own rate the one in force instead of the base rate.
const char* kOwnRates = "[Admin_Opt3]=1\r\n";
const QString kToday = QStringLiteral("2015/05/07");  // a Thursday

// Checks read the file through dbPath_ with rows() and plainExec rather than through db_, the way
// another program on the same file would.
class Session : public daylo::test::FreshDatabase {
protected:
    // A new session as the window starts one: the office's options (the test ones, then the
    // lines of `extraOptions` in either option text), the holidays and the report date;
    // nobody logged in yet.
    EntrySession& start(const char* extraOptions = "", const QDate& date = testNow().date(),
                        const QStringList& holidays = {})
    {
        SystemSettings settings;
        applyTitleText(settings, QString::fromUtf8(kTitleOptions) + QString::fromUtf8(extraOptions));
        applyTimeRuleText(settings, QString::fromUtf8(kTimeRule) + QString::fromUtf8(extraOptions));
        // Replaces the previous session, so a reference returned by an earlier start() must not be
        // used after another call.
        session_ = std::make_unique<EntrySession>(source_);
        session_->setOfficeSettings(settings, holidays);
        session_->setReportDate(date);
        return *session_;
    }
    // By default the rate is an empty Decimal, which the own-rate case reads back as "0".
    // std::nullopt stands for a rate beyond range.
    static Worker worker(const char* id, std::optional<Decimal> rate = Decimal())
    {
        return {QString::fromLatin1(id), QStringLiteral("工事部"), QStringLiteral("作業員"), rate};
    }
    // What the report page hands over for a complete entry: J, K, C, the test captions, and
    // start/end 9:00-10:00 or a duration of 2 hours 30.
    static EntryInput input(bool duration)
    {
        EntryInput in;
        in.durationMode = duration;
        if (duration) {
            in.durationHours = "2", in.durationMinutes = "30";
        } else {
            in.startHour = "9", in.startMinute = "00", in.endHour = "10", in.endMinute = "00";
        }
        in.job = "J", in.workKind = "K", in.workContent = "C";
        in.jobTitle = "仕事番号", in.kindTitle = "作業種別", in.contentTitle = "作業内容";
        return in;
    }
    static EntryInput startEnd(const char* sh, const char* sm, const char* eh, const char* em)
    {
        EntryInput in = input(false);
        in.startHour = sh, in.startMinute = sm, in.endHour = eh, in.endMinute = em;
        return in;
    }
    PreparedEntry prepared(const EntryInput& in, const QString& notes = {})
    {
        // On a refusal, ADD_FAILURE records the failure without stopping the test. std::get then
        // throws std::bad_variant_access, which ends the case.
        auto result = session_->prepareEntry(in, notes);
        if (const auto* problem = std::get_if<InputProblem>(&result))
            ADD_FAILURE() << "refused: " << problem->message.toStdString();
        return std::get<PreparedEntry>(result);
    }
    // Replaces worker 003's rows (the sample has none) with rows of the report date given as
    // "start,end,daykind".
    void storeDay(const QStringList& dayRows)
    {
        db_.exec("delete from workdialy where user_id='003'");
        // Ids start at 100, clear of the sample rows 0 .. 4. Each call can reuse them because the
        // delete runs first.
        int id = 100;
        for (const QString& r : dayRows) {
            // The daykind piece is bound as a number, so a third piece of 10 makes the row one
            // that is no report.
            db_.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,"
                     "daykind) values(?,'003',?,?,?,'J','K','C',?)",
                     {id++, kToday, r.section(u',', 0, 0), r.section(u',', 1, 1), r.section(u',', 2, 2).toInt()});
        }
    }
    QStringList rows(const QString& sql) { return plainQuery(dbPath_, sql); }
    // The first cell of the result holds the count of rows matching the raw SQL condition.
    int count(const QString& where) { return rows("select count(*) from workdialy where " + where).value(0).toInt(); }
    // The rows chosen, each column as its storage class and its bytes, sorted.
    QStringList exactRows(const QString& where)
    {
        QStringList parts;
        // The column list comes from the table itself, so a new column is covered without edits.
        // typeof and hex tell a text '5' from an integer 5, and show bytes that are not UTF-8
        // exactly.
        for (const QString& c : rows("select name from pragma_table_info('workdialy') order by cid"))
            parts << QStringLiteral("typeof(\"%1\")||':'||hex(\"%1\")").arg(c);
        QStringList found = rows("select " + parts.join("||'|'||") + " from workdialy where " + where);
        // Sorting makes snapshots compare equal whatever order the file returns rows in.
        found.sort();
        return found;
    }
    static QString figuresText(const StoredFigures& f)
    {
        // Same order as the figures strings of the rate cases.
        return QStringList{f.w_tanka, f.rtime, f.atime, f.ztime, f.ntime, f.mtime, f.ktime,
                           f.r_tanka, f.z_tanka, f.n_tanka, f.m_tanka}
            .join(u'|');
    }
    static QString rowText(const ReportRow& r)
    {
        return QStringList{r.user, r.date, r.start, r.end, r.job, r.workKind, r.workContent, r.notes}.join(u'|');
    }

    DatabaseSource source_{db_};
    std::unique_ptr<EntrySession> session_;
};

TEST_F(Session, LogInSetsTheRateReadsTheDayAndEndsAnotherWorkersUndo)
{
    // A refused rate starts the pay preview with exactly this message, which lets each case check
    // the refusal from the preview.
    const QString rangeMessage = RateOutOfRange().message();
    struct Case {
        const char* name;
        const char* options;
        const char* id;
        std::optional<Decimal> ownRate;
        const char* rate;  // the rate in force
        bool outOfRange;
        int lines;
        QStringList firstLine;  // the shown cells of the first day list line
    } cases[] = {
        {"the base rate, whatever the worker's own", "", "001", Decimal::fromInt(2200), "1500", false, 2,
         {"09:30:00", "NA140617A テスト1株式会社 五重塔補修工事", "打合", "現場視察"}},
        {"the base rate, the worker's own beyond range", "", "003", std::nullopt, "1500", false, 0, {}},
        {"the worker's own rate", kOwnRates, "002", Decimal::fromInt(2200), "2200", false, 2,
         {"09:00:00", "NA140618A テスト2株式会社 金堂初層内部塗装工事", "施工費", "ブルーシート付け替え"}},
        {"an own rate of nothing", kOwnRates, "003", Decimal(), "0", false, 0, {}},
        {"an own rate beyond range", kOwnRates, "003", std::nullopt, "0", true, 0, {}},
        {"durations, the worker's own rate", "[Admin_Opt5]=True\r\n[Admin_Opt3]=1\r\n", "001",
         Decimal::fromText("1234.5"), "1234.5", false, 2,
         {"2時間30分", "NA140617A テスト1株式会社 五重塔補修工事", "打合", "現場視察"}},
    };
    // Each case logs in the administrator, deletes his row so an undo is offered, then logs in the
    // case's worker. It checks the rate in force, the day read for that worker and that the undo
    // offer ended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The administrator deletes a row of his and walks away with the undo offered.
        db_.exec("delete from workdialy where user_id='000'");
        db_.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,daykind) "
                 "values(100,'000',?,'6:00:00','7:00:00',0)", {kToday});
        EntrySession& session = start(c.options);
        session.logIn(worker("000"));
        ASSERT_EQ(session.deleteLine(1), EntrySession::Deletion::Deleted);
        ASSERT_TRUE(session.undoOffered());

        QSignalSpy workerChanged(&session, &EntrySession::workerChanged);
        QSignalSpy dayChanged(&session, &EntrySession::dayChanged);
        QSignalSpy rateChanged(&session, &EntrySession::rateChanged);
        QSignalSpy undoChanged(&session, &EntrySession::undoOfferChanged);
        // A page redraws on dayChanged from what the session holds by then.
        QStringList seenAtDayChange;
        // The handler records worker and count at the moment dayChanged fires. The session must
        // therefore switch worker and read the day before emitting it.
        QObject::connect(&session, &EntrySession::dayChanged, [&] {
            seenAtDayChange << QStringLiteral("%1:%2").arg(session.worker().id).arg(session.dayEntryCount());
        });
        session.logIn(worker(c.id, c.ownRate));

        EXPECT_EQ(session.worker().id, c.id);
        EXPECT_TRUE(session.loggedIn());
        EXPECT_EQ(session.work().rate.toText(), c.rate);
        EXPECT_EQ(session.work().rateOutOfRange, c.outOfRange);
        EXPECT_EQ(session.payPreview("1", "0").startsWith(rangeMessage), c.outOfRange);
        EXPECT_EQ(workerChanged.count(), 1);
        EXPECT_EQ(rateChanged.count(), 1);
        EXPECT_EQ(dayChanged.count(), 1);
        EXPECT_EQ(seenAtDayChange, QStringList({QStringLiteral("%1:%2").arg(c.id).arg(c.lines)}));
        ASSERT_EQ(session.dayEntryCount(), c.lines);
        ASSERT_EQ(session.dayLines().size(), c.lines);
        if (c.lines > 0) {
            // mid(1) drops the line's first cell and compares the shown ones. With duration
            // entries, the first shown cell is the duration instead of a start time.
            EXPECT_EQ(session.dayLines()[0].mid(1), c.firstLine);
        }
        // The administrator's offer ended with the login: pressing undo stores nothing.
        ASSERT_EQ(undoChanged.count(), 1);
        // The one offer change carried false: the offer was withdrawn, not renewed.
        EXPECT_FALSE(undoChanged[0][0].toBool());
        EXPECT_FALSE(session.undoOffered());
        // Undo pressed after the offer ended must not bring back the administrator's deleted row.
        session.undoDeletion();
        EXPECT_EQ(count("user_id='000'"), 0);
    }
}

TEST_F(Session, PrepareRefusesIncompleteInputAndStoresNothing)
{
    // The time is checked before the job, and the job before kind and content. Only a missing text
    // asks for a beep, not a missing time. A text of spaces, tabs or line ends counts as missing.
    struct Case {
        const char* name;
        std::function<void(EntryInput&)> change;
        const char* message;
        bool beep;
    } cases[] = {
        {"no end minute", [](EntryInput& e) { e.endMinute.clear(); }, "時間が選択されていません。", false},
        {"no start hour and no job: time first", [](EntryInput& e) { e.startHour.clear(), e.job.clear(); },
         "時間が選択されていません。", false},
        {"a duration of neither hours nor minutes",
         [](EntryInput& e) { e = input(true), e.durationHours.clear(), e.durationMinutes.clear(); },
         "時間が選択されていません。", false},
        {"no job", [](EntryInput& e) { e.job.clear(); }, "仕事番号が入力されていません", true},
        {"a job of spaces and line ends", [](EntryInput& e) { e.job = " \r\n\t"; }, "仕事番号が入力されていません", true},
        {"no kind", [](EntryInput& e) { e.workKind.clear(); }, "作業種別が入力されていません", true},
        {"no content", [](EntryInput& e) { e.workContent = " "; }, "作業内容が入力されていません", true},
        {"the job before the kind", [](EntryInput& e) { e.job.clear(), e.workKind.clear(); },
         "仕事番号が入力されていません", true},
    };
    EntrySession& session = start();
    session.logIn(worker("001"));
    // A snapshot of every row, compared after all refusals together with the silent dayChanged,
    // shows that preparing never writes.
    const QStringList before = exactRows("1");
    QSignalSpy dayChanged(&session, &EntrySession::dayChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryInput in = input(false);
        c.change(in);
        const auto result = session.prepareEntry(in, "N");
        ASSERT_TRUE(std::holds_alternative<InputProblem>(result));
        EXPECT_EQ(std::get<InputProblem>(result).message, QString::fromUtf8(c.message));
        EXPECT_EQ(std::get<InputProblem>(result).beep, c.beep);
    }
    EXPECT_EQ(exactRows("1"), before);
    EXPECT_EQ(dayChanged.count(), 0);
}

// Whatever the notes came from (the keys, a paste, a scan, a phrase, a restored draft), the
// row keeps no control character but its line breaks and no direction override.
TEST_F(Session, TheStoredNotesHoldNoControlCharacters)
{
    start().logIn(worker("003"));
    const QString typed = QString::fromUtf16(u"a") + QChar(0) + QString::fromUtf16(u"b\x1b[31m\u202eevil\r\n2行目\t終");
    // The expected notes lose NUL, ESC and the override, turn the tab into a space and keep the
    // CRLF. A plain note in a duration entry passes unchanged.
    EXPECT_EQ(prepared(input(false), typed).row.notes, QString::fromUtf16(u"ab[31mevil\r\n2行目 終"));
    EXPECT_EQ(prepared(input(true), QStringLiteral("雨天のため中止")).row.notes, QStringLiteral("雨天のため中止"));
}

TEST_F(Session, StartEndEntriesAreCheckedAgainstTheStoredRows)
{
    // 003's day: 9:00-12:00 and 13:00-15:00, and a row that is no report (daykind 10);
    // 002's sample rows of the day (9:00-12:00, 13:00-18:00) are another worker's.
    storeDay({"9:00:00,12:00:00,0", "13:00:00,15:00:00,0", "15:00:00,16:00:00,10"});
    // sameStart means one of this worker's report rows begins at the same time. overlap means the
    // ranges share time; touching ends share none, and neither does a zero-length entry. An end
    // before the start runs past midnight, so only the part up to midnight is set against this
    // day's rows. Rows that are no report and other workers' rows are ignored.
    struct Case {
        const char *sh, *sm, *eh, *em;
        bool sameStart, overlap;
    } cases[] = {
        {"12", "00", "13", "00", false, false},  // touches both ends
        {"8", "00", "9", "00", false, false},    // touches from before
        {"15", "00", "16", "00", false, false},  // only the row that is no report
        {"11", "30", "12", "30", false, true},
        {"8", "00", "18", "00", false, true},    // covers both
        {"10", "00", "10", "30", false, true},   // inside one
        {"9", "00", "9", "30", true, true},
        {"10", "00", "10", "00", false, false},  // zero length: it holds no time
        {"13", "00", "13", "00", true, false},   // zero length at a stored start
        {"23", "00", "9", "30", false, false},   // into the next morning, not this one
        {"11", "00", "1", "00", false, true},    // past midnight from inside a row
        {"16", "00", "17", "00", false, false},  // 002 works then, 003 does not
    };
    EntrySession& session = start();
    session.logIn(worker("003"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sh) + ":" + c.sm + "-" + c.eh + ":" + c.em);
        const PreparedEntry entry = prepared(startEnd(c.sh, c.sm, c.eh, c.em));
        EXPECT_EQ(entry.sameStart, c.sameStart);
        EXPECT_EQ(entry.overlap, c.overlap);
        // Start and end are built from the picked strings, without adding a leading zero to the
        // hour: "8" gives "8:00:00".
        EXPECT_EQ(entry.row.start, QStringLiteral("%1:%2:00").arg(c.sh, c.sm));
        EXPECT_EQ(entry.row.end, QStringLiteral("%1:%2:00").arg(c.eh, c.em));
        EXPECT_TRUE(entry.pseudoStartHour.isEmpty());
    }
    // Preparing stored nothing: 003 still has exactly its three rows.
    EXPECT_EQ(count("user_id='003'"), 3);
}

TEST_F(Session, DurationEntriesTakeTheNextFreePlaceInTheDay)
{
    // Duration entries are stored with start equal to end at a whole hour. The first hour tried is
    // the number of the worker's report rows plus one; if a report row already starts there, the
    // next free hour is used. Rows at 1 and 3 give 3, which is taken, so 4. A single row at 3
    // gives 2, which is free. Rows that are no report neither count nor block.
    struct Case {
        const char* name;
        QStringList rows;  // 003's rows as "start,end,daykind"
        const char* hour;
    } cases[] = {
        {"an empty day", {}, "1"},
        {"two entries", {"1:00:00,1:00:00,0", "2:00:00,2:00:00,0"}, "3"},
        {"the second deleted: 2 is taken by the third", {"1:00:00,1:00:00,0", "3:00:00,3:00:00,0"}, "4"},
        {"the first of two deleted: 2 is taken, so one past it", {"2:00:00,2:00:00,0"}, "3"},
        {"the first two of three deleted: 2 is free", {"3:00:00,3:00:00,0"}, "2"},
        {"a row that is no report does not count", {"1:00:00,1:00:00,0", "2:00:00,2:00:00,10"}, "2"},
    };
    EntrySession& session = start(kDuration);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeDay(c.rows);
        session.logIn(worker("003"));
        const PreparedEntry entry = prepared(input(true));
        EXPECT_EQ(entry.pseudoStartHour, c.hour);
        EXPECT_EQ(entry.row.start, QStringLiteral("%1:00:00").arg(c.hour));
        EXPECT_EQ(entry.row.end, entry.row.start);
        EXPECT_FALSE(entry.sameStart || entry.overlap);
    }
    // The same through the session's own stores and deletion.
    storeDay({});
    session.logIn(worker("003"));
    for (const char* hour : {"1", "2", "3"}) {
        const PreparedEntry entry = prepared(input(true));
        EXPECT_EQ(entry.pseudoStartHour, hour);
        session.storeEntry(entry);
    }
    ASSERT_EQ(session.dayLines().size(), 3);
    ASSERT_EQ(session.deleteLine(2), EntrySession::Deletion::Deleted);
    session.storeEntry(prepared(input(true)));
    EXPECT_EQ(rows("select starttime from workdialy where user_id='003' order by dialy_id"),
              QStringList({"1:00:00", "3:00:00", "4:00:00"}));
}


TEST_F(Session, ADurationEntryTakesItsPlaceUnderTheWriteLock)
{
    // Two tablets of one worker: both prepare on the same empty day, the second stores
    // first. The first must not store at the hour the second took meanwhile.
    storeDay({});
    EntrySession& first = start(kDuration);
    first.logIn(worker("003"));
    // A second Database on the same file stands for the other tablet. It gets the same office
    // settings and date, so both sessions prepare alike.
    Database otherFile;
    otherFile.open(dbPath_);
    DatabaseSource otherSource(otherFile);
    EntrySession second(otherSource);
    second.setOfficeSettings(first.officeSettings(), {});
    second.setReportDate(first.reportDate());
    second.logIn(worker("003"));

    const PreparedEntry early = prepared(input(true));
    EXPECT_EQ(early.pseudoStartHour, "1");
    const auto late = second.prepareEntry(input(true), {});
    ASSERT_TRUE(std::holds_alternative<PreparedEntry>(late));
    // Both prepared hour 1 on the empty day and second took it first. first's store must choose
    // its hour again while holding the write lock, so it lands at 2 instead of repeating 1.
    second.storeEntry(std::get<PreparedEntry>(late));
    first.storeEntry(early);

    EXPECT_EQ(rows("select starttime from workdialy where user_id='003' order by dialy_id"),
              QStringList({"1:00:00", "2:00:00"}));
    // The day list came with the store: both rows, as stored.
    ASSERT_EQ(first.dayLines().size(), 2);
    EXPECT_EQ(first.daySummary().count, 2);
}

TEST_F(Session, ThePreparedRowCarriesTheRatesOfTheDayKind)
{
    // 2015-05-09 is a Saturday and is charged as a weekday. 2015-05-05 becomes a holiday only
    // through the list passed to start().
    const QDate weekday(2015, 5, 7), saturday(2015, 5, 9), sunday(2015, 5, 10), holiday(2015, 5, 5);
    const QStringList holidays = {"2015/05/05/"};
    struct Case {
        const char* name;
        bool duration, ownRate;  // the worker's own rate is 2200
        QDate date;
        const char *hours, *minutes;
        DayKind kind;
        const char* row;      // user, date, start, end, job, kind, content, notes
        // On Sundays and holidays the four rates come from the S_ multipliers: 1500 gives 2025,
        // 2400, 2400, 2025, and the own rate 2200 gives 2970, 3520, 3520, 2970. On weekdays 2200
        // gives 2750, 3300 and 2640. Start/end rows leave rtime at 0 and every time column at
        // 0:00:00.
        const char* figures;  // w_tanka, rtime, atime, ztime, ntime, mtime, ktime, r/z/n/m_tanka
    } cases[] = {
        {"start/end, a weekday", false, false, weekday, "", "", DayKind::Weekday,
         "003|2015/05/07|8:00:00|17:30:00|J|K|C|N", "1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|1500|1875|2250|1800"},
        {"start/end, a Saturday", false, false, saturday, "", "", DayKind::Weekday,
         "003|2015/05/09|8:00:00|17:30:00|J|K|C|N", "1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|1500|1875|2250|1800"},
        {"start/end, a Sunday", false, false, sunday, "", "", DayKind::SundayOrHoliday,
         "003|2015/05/10|8:00:00|17:30:00|J|K|C|N", "1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|2025|2400|2400|2025"},
        {"start/end, own rate, a Sunday", false, true, sunday, "", "", DayKind::SundayOrHoliday,
         "003|2015/05/10|8:00:00|17:30:00|J|K|C|N", "2200|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|2970|3520|3520|2970"},
        {"start/end, own rate, a holiday", false, true, holiday, "", "", DayKind::SundayOrHoliday,
         "003|2015/05/05|8:00:00|17:30:00|J|K|C|N", "2200|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|2970|3520|3520|2970"},
        {"2:30, a weekday", true, false, weekday, "2", "30", DayKind::Weekday,
         "003|2015/05/07|1:00:00|1:00:00|J|K|C|N", "1500|180750|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|1500|1875|2250|1800"},
        {"2:30, a Sunday", true, false, sunday, "2", "30", DayKind::SundayOrHoliday,
         "003|2015/05/10|1:00:00|1:00:00|J|K|C|N", "1500|180750|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|2025|2400|2400|2025"},
        {"2:30, own rate, a weekday", true, true, weekday, "2", "30", DayKind::Weekday,
         "003|2015/05/07|1:00:00|1:00:00|J|K|C|N", "2200|265100|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|2200|2750|3300|2640"},
        {"0:45, own rate, a Sunday", true, true, sunday, "", "45", DayKind::SundayOrHoliday,
         "003|2015/05/10|1:00:00|1:00:00|J|K|C|N", "2200|1650|0:45:00|0:00:00|0:00:00|0:00:00|0:00:00|2970|3520|3520|2970"},
        {"7 hours, a weekday", true, false, weekday, "7", "", DayKind::Weekday,
         "003|2015/05/07|1:00:00|1:00:00|J|K|C|N", "1500|630000|7:00:00|0:00:00|0:00:00|0:00:00|0:00:00|1500|1875|2250|1800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Joined so that one case can switch on both duration entries and own rates.
        const std::string options = std::string(c.duration ? kDuration : "") + (c.ownRate ? kOwnRates : "");
        EntrySession& session = start(options.c_str(), c.date, holidays);
        session.logIn(worker("003", Decimal::fromInt(2200)));
        EXPECT_EQ(session.dayKind(), c.kind);
        EntryInput in = c.duration ? input(true) : startEnd("8", "00", "17", "30");
        // For start/end cases both fields stay empty. For durations, an empty part counts as 0: ""
        // and "45" give 0:45:00, and "7" and "" give 7:00:00.
        in.durationHours = c.hours, in.durationMinutes = c.minutes;
        const PreparedEntry entry = prepared(in, "N");
        EXPECT_EQ(rowText(entry.row), QString::fromUtf8(c.row));
        EXPECT_EQ(figuresText(entry.row.figures), QString::fromUtf8(c.figures));
        EXPECT_EQ(count("user_id='003'"), 0);  // prepared, not stored
    }
}

TEST_F(Session, StoreDeleteAndUndo)
{
    EntrySession& session = start();
    session.logIn(worker("003"));
    QSignalSpy dayChanged(&session, &EntrySession::dayChanged);
    const qint64 id = session.storeEntry(prepared(startEnd("8", "00", "9", "30"), "1行目\r\n2行目"));
    EXPECT_EQ(id, 5);  // after the sample rows 0 .. 4
    EXPECT_EQ(dayChanged.count(), 1);
    ASSERT_EQ(session.dayLines().size(), 1);
    EXPECT_EQ(session.dayLines()[0][1], "8:00:00");
    // The stored row carries the base rate 1500 and the weekday rates 1500, 1875, 2250 and 1800,
    // and its notes keep the CRLF.
    EXPECT_EQ(rows("select * from workdialy where user_id='003'"),
              QStringList({"5|003|2015/05/07|8:00:00|9:30:00|J|K|C|1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|"
                           "0|1500|1875|2250|1800|1行目\r\n2行目"}));
    // The columns' affinities turn the bound texts into numbers where the office expects them.
    QStringList types;
    for (const QString& c : rows("select name from pragma_table_info('workdialy') order by cid"))
        types << rows(QStringLiteral("select typeof(\"%1\") from workdialy where user_id='003'").arg(c));
    EXPECT_EQ(types.join(u' '), "integer text text text text text text text integer integer text text text text "
                                "text integer integer integer integer integer text");

    // Deleting: what another program did meanwhile decides.
    using Deletion = EntrySession::Deletion;
    // deleteLine counts lines from 1 and removes the row only if it still matches what was listed.
    // A changed start, a vanished row or another row under the same id each give Changed and leave
    // the file as the other program left it. Only Deleted offers an undo.
    struct Case {
        const char* name;
        const char* meanwhile;  // run by the office program after the line was listed
        int line;
        Deletion outcome;
        QStringList starts;  // 003's rows afterwards
    } cases[] = {
        {"no line 0", "", 0, Deletion::NoRow, {"8:00:00"}},
        {"a line without a row", "", 2, Deletion::NoRow, {"8:00:00"}},
        {"the office changed its start", "update workdialy set starttime='8:05:00' where user_id='003'", 1,
         Deletion::Changed, {"8:05:00"}},
        {"the office deleted it", "delete from workdialy where user_id='003'", 1, Deletion::Changed, {}},
        {"the office stored another row under its id",
         "delete from workdialy where user_id='003'; insert into workdialy(dialy_id,user_id,work_date,starttime,"
         "daykind) values(5,'003','2015/05/07','7:00:00',0)",
         1, Deletion::Changed, {"7:00:00"}},
        {"the row as listed", "", 1, Deletion::Deleted, {}},
    };
    const PreparedEntry entry = prepared(startEnd("8", "00", "9", "30"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db_.exec("delete from workdialy where user_id='003'");
        // A fresh copy of the entry is stored each time, since the previous case may have deleted
        // it.
        session.storeEntry(entry);
        if (*c.meanwhile)
            plainExec(dbPath_, c.meanwhile);
        QSignalSpy dayChanged(&session, &EntrySession::dayChanged);
        QSignalSpy undoChanged(&session, &EntrySession::undoOfferChanged);
        EXPECT_EQ(session.deleteLine(c.line), c.outcome);
        EXPECT_EQ(rows("select starttime from workdialy where user_id='003'"), c.starts);
        EXPECT_EQ(dayChanged.count(), 1);  // the day read again in every case
        EXPECT_EQ(session.dayEntryCount(), c.starts.size());
        const bool offered = c.outcome == Deletion::Deleted;
        EXPECT_EQ(session.undoOffered(), offered);
        EXPECT_EQ(undoChanged.count(), offered ? 1 : 0);
        // Ends any offer, so the next case starts without one.
        session.endUndoOffer();
    }

    // Undo: a row the session stored and a row of the office's own making with a real, a
    // blob, a null and texts that are not UTF-8 come back byte for byte while the offer
    // lasts, and not at all after it.
    const QString officeRow = "insert into workdialy values(7,'003','2015/05/07','6:00:00','7:00:00','J','K',"
                              "cast(X'43FF' as text),1500.5,X'00FF10',NULL,'0:00:00','0:00:00','0:00:00',"
                              "'0:00:00',0,1500,1875,2250,1800,cast(X'E3818280' as text))";
    // On the test clock the offer is still good after 9 seconds and gone after 11, for rows of
    // either origin.
    struct UndoCase {
        const char* name;
        bool officeMade;
        int seconds;  // from the deletion to the press
        bool restored;
    } undoCases[] = {
        {"stored by the session, at once", false, 0, true},
        {"stored by the session, after 9 s", false, 9, true},
        {"stored by the session, after 11 s", false, 11, false},
        {"made by the office, after 9 s", true, 9, true},
        {"made by the office, after an hour", true, 3600, false},
    };
    for (const UndoCase& c : undoCases) {
        SCOPED_TRACE(c.name);
        clock_.set(testNow());
        db_.exec("delete from workdialy where user_id='003'");
        if (c.officeMade) {
            plainExec(dbPath_, officeRow);
            session.reloadDay();
        } else {
            session.storeEntry(entry);
        }
        const QStringList before = exactRows("user_id='003'");
        ASSERT_EQ(before.size(), 1);
        // Other workers' rows are taken too, so a restore that touched them would show.
        const QStringList others = exactRows("user_id<>'003'");
        ASSERT_EQ(session.deleteLine(1), Deletion::Deleted);
        ASSERT_EQ(count("user_id='003'"), 0);
        QSignalSpy undoChanged(&session, &EntrySession::undoOfferChanged);
        QSignalSpy dayChanged(&session, &EntrySession::dayChanged);
        clock_.set(testNow().addSecs(c.seconds));
        session.undoDeletion();
        // exactRows includes dialy_id and each column's storage class, so the restored row must
        // match in id, type and bytes, not only in value.
        EXPECT_EQ(exactRows("user_id='003'"), c.restored ? before : QStringList());
        EXPECT_EQ(exactRows("user_id<>'003'"), others);
        EXPECT_FALSE(session.undoOffered());
        // Either way, the press ends the offer with one change to false. dayChanged fires only
        // when a row came back.
        ASSERT_EQ(undoChanged.count(), 1);
        EXPECT_FALSE(undoChanged[0][0].toBool());
        EXPECT_EQ(session.dayEntryCount(), c.restored ? 1 : 0);
        EXPECT_EQ(dayChanged.count(), c.restored ? 1 : 0);
        // A second press stores nothing more.
        session.undoDeletion();
        EXPECT_EQ(count("user_id='003'"), c.restored ? 1 : 0);
    }
}

TEST_F(Session, RepeatingTheLastAndRecentWork)
{
    EntrySession& session = start();
    session.logIn(worker("003"));
    // With no rows for 003, nothing is proposed and the recent list is empty.
    EXPECT_FALSE(session.repeatLastWork().has_value());
    EXPECT_TRUE(session.loadRecentWork().isEmpty());
    EXPECT_FALSE(session.recentProposal(0).has_value());

    // An older date; then today, where "13:00:00" is later than "9:30:00" and was stored
    // last; and a row that is no report with the highest id.
    db_.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,daykind) "
             "values(200,'003','2015/05/06','17:00:00','18:00:00','OLD','古い','作業',0),"
             "(202,'003','2015/05/07','13:00:00','15:45:00','NA140618A','施工費','塗り壁補修作業',0),"
             "(201,'003','2015/05/07','9:30:00','12:00:00','NA140617A','打合','現場視察',0),"
             "(203,'003','2015/05/07','8:00:00','9:00:00','X','Y','Z',10)");
    // Row 203 has the highest id but is no report, so it is skipped. As text, "13:00:00" sorts
    // before "9:30:00", so ordering by the start text would wrongly pick row 201.
    const auto last = session.repeatLastWork();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->choice, (WorkChoice{"NA140618A", "施工費", "塗り壁補修作業"}));
    ASSERT_TRUE(last->job.has_value());
    EXPECT_EQ(QStringList({last->job->customerId, last->job->customer, last->job->title}),
              QStringList({"2", "テスト2株式会社", "金堂初層内部塗装工事"}));
    ASSERT_TRUE(last->start.has_value());
    // The day's latest report end, 15:45, is itself a choice, so it is proposed unchanged.
    EXPECT_EQ(*last->start, std::pair(QString("15"), QString("45")));

    // The recent choices, newest first, each once; a proposal names its job but no start.
    EXPECT_EQ(session.loadRecentWork(), QList<WorkChoice>({{"NA140618A", "施工費", "塗り壁補修作業"},
                                                           {"NA140617A", "打合", "現場視察"},
                                                           {"OLD", "古い", "作業"}}));
    const auto recent = session.recentProposal(1);
    ASSERT_TRUE(recent.has_value());
    EXPECT_EQ(recent->choice, (WorkChoice{"NA140617A", "打合", "現場視察"}));
    ASSERT_TRUE(recent->job.has_value());
    EXPECT_EQ(QStringList({recent->job->customerId, recent->job->customer, recent->job->title}),
              QStringList({"1", "テスト1株式会社", "五重塔補修工事"}));
    EXPECT_FALSE(recent->start.has_value());
    const auto old = session.recentProposal(2);
    ASSERT_TRUE(old.has_value());
    // OLD matches no job, so the proposal carries the choice but no job details.
    EXPECT_FALSE(old->job.has_value());  // no such job
    // Indexes past the end or below 0 give no proposal.
    EXPECT_FALSE(session.recentProposal(3).has_value());
    EXPECT_FALSE(session.recentProposal(-1).has_value());
    // Another login forgets the list.
    session.logIn(worker("001"));
    EXPECT_FALSE(session.recentProposal(0).has_value());
    session.logIn(worker("003"));

    // An entry stored now is the one repeated, though it starts earliest.
    session.storeEntry(prepared(startEnd("6", "00", "7", "00")));
    const auto stored = session.repeatLastWork();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->choice, (WorkChoice{"J", "K", "C"}));
    // J matches no sample job, so the repeated entry has no job details.
    EXPECT_FALSE(stored->job.has_value());

    // The start proposed: the first the selectors offer at or after the day's latest end.
    struct Case {
        const char* name;
        QStringList rows;
        const char *hour, *minute;  // empty: no start proposed
    } cases[] = {
        {"an entry inside a longer one", {"8:00:00,17:00:00,0", "12:00:00,13:00:00,0"}, "17", "00"},
        {"an end between the choices", {"9:00:00,15:47:00,0"}, "15", "50"},
        {"an end on a choice", {"9:00:00,15:45:00,0", "7:00:00,8:00:00,0"}, "15", "45"},
        {"an end just before the hour", {"9:00:00,15:56:00,0"}, "16", "00"},
        {"a later end of a row that is no report", {"9:00:00,10:00:00,0", "9:00:00,20:00:00,10"}, "10", "00"},
        {"past midnight", {"8:00:00,12:00:00,0", "22:00:00,2:00:00,0"}, "", ""},
        {"an end past the last choice", {"9:00:00,23:57:00,0"}, "", ""},
        {"no entry today", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeDay(c.rows);
        // An earlier date's report row keeps something to repeat even on an empty day; its end is
        // not this day's, so it proposes no start.
        db_.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,daykind) "
                 "values(90,'003','2015/05/01','9:00:00','10:00:00','J','K','C',0)");  // keeps a last row
        const auto proposal = session.repeatLastWork();
        ASSERT_TRUE(proposal.has_value());
        if (*c.hour) {
            ASSERT_TRUE(proposal->start.has_value());
            EXPECT_EQ(*proposal->start, std::pair(QString(c.hour), QString(c.minute)));
        } else {
            EXPECT_FALSE(proposal->start.has_value());
        }
    }
    // Duration entries have no start to propose.
    storeDay({"9:00:00,10:00:00,0"});
    // The new session uses duration entries. 003's day has a row, yet no start is proposed.
    EntrySession& durations = start(kDuration);
    durations.logIn(worker("003"));
    const auto duration = durations.repeatLastWork();
    ASSERT_TRUE(duration.has_value());
    EXPECT_FALSE(duration->start.has_value());
}

TEST_F(Session, ThePayPreviewLine)
{
    const QString range = RateOutOfRange().message();
    const QDate weekday(2015, 5, 7), sunday(2015, 5, 10);
    struct Case {
        const char* options;
        std::optional<Decimal> ownRate;
        QDate date;
        const char *hours, *minutes;
        // With duration entries, the preview multiplies the rate by the duration and rounds to
        // whole yen. 1500 × 1:07 is 1500 × 67 / 60 = 1675, and 1050 × 0:39 is 682.5, shown as 683.
        // A Sunday adds nothing there. Otherwise the preview lists the day kind's four rates. A
        // base rate or multiplier too large gives the range message, and a multiplier that is no
        // number counts as 0.
        QString preview;
    } cases[] = {
        {kDuration, Decimal(), weekday, "", "", "単価 1,500円"},
        {kDuration, Decimal(), weekday, "2", "30", "単価 1,500円 × 2時間30分 = 3,750円"},
        {kDuration, Decimal(), weekday, "1", "7", "単価 1,500円 × 1時間07分 = 1,675円"},
        {kDuration, Decimal(), weekday, "", "30", "単価 1,500円 × 0時間30分 = 750円"},
        {kDuration, Decimal(), sunday, "7", "45", "単価 1,500円 × 7時間45分 = 11,625円"},  // no surcharge
        {"[Admin_Opt5]=True\r\n[Admin_Opt3]=1\r\n", Decimal::fromText("1050"), weekday, "0", "39",
         "単価 1,050円 × 0時間39分 = 683円"},
        {"[Admin_Opt5]=True\r\n[Admin_Opt3]=1\r\n", std::nullopt, weekday, "1", "0", range},
        {"", Decimal(), weekday, "", "", "平日　通常 1,500円・残業 1,875円・深夜 2,250円・早朝 1,800円"},
        {"", Decimal(), sunday, "2", "30", "日曜・祝日　通常 2,025円・残業 2,400円・深夜 2,400円・早朝 2,025円"},
        {kOwnRates, Decimal::fromInt(2200), sunday, "", "",
         "日曜・祝日　通常 2,970円・残業 3,520円・深夜 3,520円・早朝 2,970円"},
        {"[Base_Wtanka]=100000000000000000000\r\n", Decimal(), weekday, "", "", range},
        {"[Over_Avr]=99999999999999999999\r\n", Decimal(), weekday, "", "", range},
        {"[Over_Avr]=abc\r\n", Decimal(), weekday, "", "", "平日　通常 1,500円・残業 0円・深夜 2,250円・早朝 1,800円"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.date.toString().toStdString() + " " + c.hours + ":" + c.minutes);
        EntrySession& session = start(c.options, c.date);
        session.logIn(worker("003", c.ownRate));
        EXPECT_EQ(session.payPreview(c.hours, c.minutes), c.preview);
        // A rate the line refuses is refused by a registration too.
        if (c.preview == range) {
            // The input is complete and of the session's own kind, so only the rate can cause the
            // throw.
            EXPECT_THROW(session.prepareEntry(input(session.durationEntry()), {}), RateOutOfRange);
        }
    }
}

TEST(Steps, EachPickLeadsToItsNextStep)
{
    // In the wizard style each pick leads to the next one; in the buttons style every pick goes
    // back to Report. For duration entries, the work content leads to Duration in both styles.
    // From Duration or Report the next step is always Report.
    struct Case {
        Step from;
        Step wizard, buttons;                  // start/end entries
        Step wizardDuration, buttonsDuration;  // duration entries
    } cases[] = {
        {Step::Date, Step::Job, Step::Report, Step::Job, Step::Report},
        {Step::Job, Step::WorkKind, Step::Report, Step::WorkKind, Step::Report},
        {Step::WorkKind, Step::WorkContent, Step::Report, Step::WorkContent, Step::Report},
        {Step::WorkContent, Step::Report, Step::Report, Step::Duration, Step::Duration},
        {Step::Duration, Step::Report, Step::Report, Step::Report, Step::Report},
        {Step::Report, Step::Report, Step::Report, Step::Report, Step::Report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from));
        EXPECT_EQ(stepAfter(c.from, InputStyle::Wizard, false), c.wizard);
        EXPECT_EQ(stepAfter(c.from, InputStyle::Buttons, false), c.buttons);
        EXPECT_EQ(stepAfter(c.from, InputStyle::Wizard, true), c.wizardDuration);
        EXPECT_EQ(stepAfter(c.from, InputStyle::Buttons, true), c.buttonsDuration);
    }
}

}  // namespace
