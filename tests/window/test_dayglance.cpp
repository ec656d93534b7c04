// The worker's day at a glance, overlaps, repeating earlier work, undoing a deletion and the
// pay preview, driven through the real report page.

#include "windowfixture.h"

#include "entrypages/recentworkpanel.h"

#include <QAccessible>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;

namespace {

const char* kToday = "2015/05/07";

// Fixture for the day-summary, repeat and undo tests. Each case writes worker 003's rows straight
// into the database and then logs in, so the page reads exactly those rows.
class DayAtAGlance : public daylo::test::WindowTest {
protected:
    // When `duration` is true, the "[Admin_Opt5]=True" line is appended to the title text before
    // start. The duration cases show what it does: they expect no strip, and they use the
    // durationHours and durationMinutes selectors. The connection file has to exist before start()
    // opens the window.
    void startIn(bool duration)
    {
        if (duration)
            setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Admin_Opt5]=True\r\n");
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    ReportPage* report() { return find<ReportPage>("reportPage"); }
    // Replaces the rows of worker 003 (no sample rows) with these start, end and atime texts.
    void storeDay(const QList<QStringList>& rows)
    {
        // Deleting first means a case sees only its own rows and none left over from an earlier
        // case. Other workers' rows are left alone. Ids count up from 100 in list order.
        // r.value(2) gives an empty string for two-text rows, so start-end rows get an empty
        // atime.
        plainExec(dbPath, "delete from workdialy where user_id='003'");
        int id = 100;
        for (const QStringList& r : rows) {
            plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,"
                                             "wdata1,wdata2,wdata3,atime,daykind) values(%1,'003','%2','%3','%4',"
                                             "'J','K','C','%5',0)")
                                  .arg(id++)
                                  .arg(QString::fromLatin1(kToday), r.value(0), r.value(1), r.value(2)));
        }
    }
    // The three texts are set directly on the line edits, bypassing any picker, so only what
    // registration does with them is tested.
    void fill(const QString& job, const QString& kind, const QString& content)
    {
        find<QLineEdit>("jobEdit")->setText(job);
        find<QLineEdit>("kindEdit")->setText(kind);
        find<QLineEdit>("contentEdit")->setText(content);
    }
};

TEST_F(DayAtAGlance, TotalsInBothModes)
{
    struct Case {
        const char* name;
        bool duration;
        QList<QStringList> rows;
        const char* text;
        // The list order is the string order of the start texts, as the sort below shows. For the
        // overlap case, "11:00:00" < "14:00:00" < "9:00:00", so {true, false, true} flags 11–13
        // and 9–12 and leaves 14–15 clear.
        QList<bool> flagged;         // per line of the list (start text order): drawn as overlapping
        // The span is widened to whole hours. For example, 9:00–17:30 spans 9..18, and 22:00–2:15
        // ends at 26:15, which rounds to 27.
        int firstHour, lastHour;     // the hours the strip spans
    } cases[] = {
        {"an empty day", false, {}, "本日合計 0時間00分（0件）", {}, 0, 24},
        {"start and end", false, {{"9:00:00", "12:00:00"}, {"13:00:00", "17:30:00"}}, "本日合計 7時間30分（2件）",
         {false, false}, 9, 18},
        {"past midnight", false, {{"22:00:00", "2:15:00"}}, "本日合計 4時間15分（1件）", {false}, 22, 27},
        {"an overlap", false, {{"9:00:00", "12:00:00"}, {"11:00:00", "13:00:00"}, {"14:00:00", "15:00:00"}},
         "本日合計 6時間00分（3件）　時間の重なりがあります", {true, false, true}, 9, 15},
        {"a zero-length entry inside another", false, {{"9:00:00", "9:00:00"}, {"8:00:00", "10:00:00"}},
         "本日合計 2時間00分（2件）", {false, false}, 8, 10},
        {"durations", true, {{"1:00:00", "1:00:00", "2:30:00"}, {"2:00:00", "2:00:00", "0:45:00"}},
         "本日合計 3時間15分（2件）", {}, 0, 24},
    };
    // The optional starts empty, so the first case always starts the window. After that the window
    // is restarted only when the mode changes. Because the start-end cases are listed first, only
    // one restart to duration mode happens.
    std::optional<bool> startedIn;  // the cases without durations come first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are stored before the login, so the day list and the summary are read from the
        // new rows.
        storeDay(c.rows);
        if (startedIn != c.duration) {
            closeWindow();
            startIn(c.duration);
            startedIn = c.duration;
        }
        loginRow(4);  // 003
        DaySummaryView* glance = find<DaySummaryView>("daySummary");
        EXPECT_EQ(glance->text(), QString::fromUtf8(c.text));
        // Screen readers get the same words as the visible summary line.
        EXPECT_EQ(glance->accessibleName(), glance->text());
        EXPECT_EQ(glance->stripShown(), !c.duration);
        EXPECT_EQ(glance->summary().overlapping, c.flagged);
        // Duration cases have no strip, and an empty day has no bars, so there is nothing to
        // measure.
        if (c.duration || c.rows.isEmpty())
            continue;
        // A bar per entry inside the strip, placed by its time of day, as long as it lasts,
        // painted red where it overlaps another and teal otherwise.
        const auto& spans = glance->summary().spans;
        ASSERT_EQ(spans.size(), c.rows.size());
        QList<QStringList> listed = c.rows;
        // This is plain string comparison, which puts "11:..." before "9:..." to match the order
        // of the summary's spans.
        std::sort(listed.begin(), listed.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
        const QImage painted = glance->grab().toImage();
        // The strip keeps 12 px on each side, so the drawable width is width − 24, divided over
        // the span in minutes. With the 9..18 span that is (width − 24) / 540.
        const double pixelsPerMinute = double(glance->width() - 24) / ((c.lastHour - c.firstHour) * 60);
        for (int i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            const QRect bar = glance->barRect(i);
            EXPECT_TRUE(glance->rect().contains(bar));
            // Only hours and minutes are read; the seconds part of the text is ignored.
            const int start = listed[i][0].section(u':', 0, 0).toInt() * 60 + listed[i][0].section(u':', 1, 1).toInt();
            int end = listed[i][1].section(u':', 0, 0).toInt() * 60 + listed[i][1].section(u':', 1, 1).toInt();
            // An end earlier than the start belongs to the next day. For 22:00–2:15, start 1320
            // and end 135 become 1320 and 1575, so the bar is 255 minutes long and starts at x =
            // 12.
            if (end < start)
                end += 24 * 60;
            EXPECT_NEAR(bar.left(), 12 + (start - c.firstHour * 60) * pixelsPerMinute, 1.0);
            // A bar is at least 2 px wide, so a zero-length entry such as 9:00–9:00 is still
            // visible.
            EXPECT_NEAR(bar.width(), std::max(2.0, (end - start) * pixelsPerMinute), 1.0);
            // grab() produces an image in device pixels, so the logical centre of the bar is
            // scaled by the ratio before the pixel is sampled.
            const QColor colour = painted.pixelColor(
                QPoint(bar.center().x(), bar.center().y()) * painted.devicePixelRatio());
            if (c.flagged[i]) {
                // Overlap bars are checked loosely (red more than twice green), while plain bars
                // must match kBarColour exactly.
                EXPECT_GT(colour.red(), 2 * colour.green()) << colour.name().toStdString();
            } else {
                EXPECT_EQ(colour, DaySummaryView::kBarColour) << colour.name().toStdString();
            }
        }
    }
}

TEST_F(DayAtAGlance, TheGlanceFollowsRegistrationAndDeletion)
{
    // Both the registration and the deletion must update the summary without a new login.
    startIn(false);
    storeDay({});
    loginRow(4);
    fill("J1", "K", "C");
    startEnd("8", "00", "9", "30");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(find<DaySummaryView>("daySummary")->text(), "本日合計 1時間30分（1件）");
    // The OK is queued before the double click so that the delete confirmation is answered and row
    // 1, the new entry, is removed.
    dialogs->queueAnswer(mrOK);
    doubleClickRow(find<TextGrid>("dialygrid"), 1);
    EXPECT_EQ(find<DaySummaryView>("daySummary")->text(), "本日合計 0時間00分（0件）");
}

TEST_F(DayAtAGlance, OverlapsAreAskedAboutTouchingEndsAreNot)
{
    struct Case {
        const char *sh, *sm, *eh, *em;
        // An entry is asked about only when it shares time with the stored 9:00–12:00. Touching
        // ends, a next-morning span and a zero-length entry do not count.
        bool asked;
    } cases[] = {
        {"12", "00", "13", "00", false},  // touches 9:00-12:00
        {"8", "00", "9", "00", false},    // touches from before
        {"11", "30", "12", "30", true},
        {"8", "00", "18", "00", true},    // covers it
        {"10", "00", "10", "30", true},   // inside it
        {"23", "00", "9", "30", false},   // runs into the next morning, not this one
        {"10", "00", "10", "00", false},  // zero length: it holds no time
    };
    startIn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sh) + ":" + c.sm + "-" + c.eh + ":" + c.em);
        // Every case resets the day to the single 9:00–12:00 row, which also removes anything the
        // previous case stored.
        storeDay({{"9:00:00", "12:00:00"}});
        loginRow(4);
        fill("J", "K", "C");
        startEnd(c.sh, c.sm, c.eh, c.em);
        // Messages are cleared per case so that the check below sees only this registration. The
        // queued No answers the overlap question if it comes.
        dialogs->clear();
        dialogs->queueAnswer(mrNo);
        click(find<GradientButton>("registerButton"));
        const bool asked = messages().contains("ほかの日報と時間が重なっています。登録しますか？");
        EXPECT_EQ(asked, c.asked);
        // No stores nothing and keeps the fields; without the question the entry is stored.
        EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='003'"),
                  QStringList({asked ? "1" : "2"}));
        if (asked) {
            EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");
        }
    }
}

}  // namespace

namespace {

// RepeatWork reuses the day fixture unchanged; the class only groups the repeat tests.
class RepeatWork : public DayAtAGlance {};

TEST_F(RepeatWork, TheButtonsWaitForALogin)
{
    startIn(false);
    // With nobody logged in there is no worker whose rows could be repeated.
    EXPECT_FALSE(find<GradientButton>("repeatButton")->isEnabled());
    EXPECT_FALSE(find<GradientButton>("recentButton")->isEnabled());
    loginRow(4);
    EXPECT_TRUE(find<GradientButton>("repeatButton")->isEnabled());
    EXPECT_TRUE(find<GradientButton>("recentButton")->isEnabled());
}

TEST_F(RepeatWork, WithoutEarlierRowsBothSaySo)
{
    startIn(false);
    storeDay({});
    loginRow(4);
    click(find<GradientButton>("repeatButton"));
    click(find<GradientButton>("recentButton"));
    // Both buttons show the same notice once each, and neither fills a field nor opens the panel.
    EXPECT_EQ(messages(), QStringList({"以前の日報がありません。", "以前の日報がありません。"}));
    EXPECT_TRUE(find<QLineEdit>("jobEdit")->text().isEmpty());
    EXPECT_FALSE(find<RecentWorkPanel>("recentPanel")->isVisible());
}

TEST_F(RepeatWork, TheLastRowFillsTheFieldsAndTheStartFollowsTheDaysLastEnd)
{
    // 003's rows: an older date, then today, where "13:00:00" is later than "9:30:00" and was
    // stored last.
    plainExec(dbPath, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,daykind) "
                      "values(200,'003','2015/05/06','17:00:00','18:00:00','OLD','古い','作業',0),"
                      "(202,'003','2015/05/07','13:00:00','15:45:00','NA140618A','施工費','塗り壁補修作業',0),"
                      "(201,'003','2015/05/07','9:30:00','12:00:00','NA140617A','打合','現場視察',0),"
                      "(203,'003','2015/05/07','8:00:00','9:00:00','X','Y','Z',10)");  // not a report row
    // The window starts after the inserts, so the first login already sees all four rows. Row 203
    // has daykind 10 and must be ignored by both buttons.
    startIn(false);
    loginRow(4);
    click(find<GradientButton>("repeatButton"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // Row 202 is expected, the one with the highest id and the later time. Row 201 comes later in
    // the insert, and its start text "9:30:00" sorts after "13:00:00", so neither insert order nor
    // text order is what picks the row.
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140618A");
    EXPECT_EQ(find<QLabel>("jobCustomer")->text(), "テスト2株式会社");
    EXPECT_FALSE(find<QLabel>("jobName")->text().isEmpty());
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "施工費");
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "塗り壁補修作業");
    EXPECT_EQ(find<ReportPage>("reportPage")->customerId(), "2");
    // The proposed start is the day's latest end, 15:45, taken from the repeated row.
    EXPECT_EQ(find<TimeSelector>("startHour")->choice(), "15");
    EXPECT_EQ(find<TimeSelector>("startMinute")->choice(), "45");
    // The recent list: newest first, each choice once.
    click(find<GradientButton>("recentButton"));
    ASSERT_TRUE(find<RecentWorkPanel>("recentPanel")->isVisible());
    const QList<GradientButton*> choices = find<RecentWorkPanel>("recentPanel")->choiceButtons();
    // There are three distinct daykind 0 rows, newest first: 202 and 201 (today), then 200 (the
    // day before).
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0]->caption(), "NA140618A ／ 施工費 ／ 塗り壁補修作業");
    EXPECT_EQ(choices[1]->caption(), "NA140617A ／ 打合 ／ 現場視察");
    EXPECT_EQ(choices[2]->caption(), "OLD ／ 古い ／ 作業");
    click(choices[1]);
    // Picking a choice fills the three fields and closes the panel in one step.
    EXPECT_FALSE(find<RecentWorkPanel>("recentPanel")->isVisible());
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140617A");
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "打合");
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "現場視察");
}

TEST_F(RepeatWork, TheStartIsTheNextChoiceAfterTheDaysLatestEnd)
{
    struct Case {
        const char* name;
        QList<QStringList> rows;
        // Minute choices step by 5. The latest end is rounded up to the next choice: 15:47 becomes
        // 15:50, and 15:56 rolls over to 16:00. An end past midnight, or one that would round past
        // 23:55, proposes nothing.
        const char *hour, *minute;  // empty: no start proposed
    } cases[] = {
        {"an entry inside a longer one", {{"8:00:00", "17:00:00"}, {"12:00:00", "13:00:00"}}, "17", "00"},
        {"an end between the choices", {{"9:00:00", "15:47:00"}}, "15", "50"},
        {"an end on a choice", {{"9:00:00", "15:45:00"}, {"7:00:00", "8:00:00"}}, "15", "45"},
        {"an end just before the next hour", {{"9:00:00", "15:56:00"}}, "16", "00"},
        {"past midnight", {{"8:00:00", "12:00:00"}, {"22:00:00", "2:00:00"}}, "", ""},
        {"an end past the last choice", {{"9:00:00", "23:57:00"}}, "", ""},
    };
    startIn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeDay(c.rows);
        loginRow(4);
        // Clearing both selectors first means a choice left over from the previous case cannot
        // pass as a proposal.
        find<TimeSelector>("startHour")->clearSelection();
        find<TimeSelector>("startMinute")->clearSelection();
        click(find<GradientButton>("repeatButton"));
        // "J" is the job storeDay writes into every row.
        EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");
        EXPECT_EQ(find<TimeSelector>("startHour")->choice(), c.hour);
        EXPECT_EQ(find<TimeSelector>("startMinute")->choice(), c.minute);
    }
}

TEST_F(RepeatWork, ItRepeatsTheEntryStoredLast)
{
    startIn(false);
    // The stored J row starts at 13:00, later than the 8:00 entry registered below. The repeat
    // must still pick the registered one, so "last" here means stored last, not latest in the day.
    storeDay({{"13:00:00", "14:00:00"}});  // job J
    loginRow(4);
    fill("J8", "K8", "C8");
    startEnd("8", "00", "9", "00");
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    click(find<GradientButton>("repeatButton"));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J8");
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "K8");
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "C8");
}

TEST_F(RepeatWork, TheRecentListHoldsAtMostEightDistinctChoices)
{
    // storeDay runs before startIn here; plainExec works on the file directly, so no window is
    // needed yet.
    storeDay({});
    for (int i = 0; i < 12; ++i) {
        plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,"
                                         "wdata1,wdata2,wdata3,daykind) values(%1,'003','2015/04/%2','9:00:00',"
                                         "'10:00:00','J%3','K','C',0)")
                              .arg(300 + i)
                              .arg(10 + i)
                              .arg(i % 10));  // J0 and J1 twice
    }
    startIn(false);
    loginRow(4);
    click(find<GradientButton>("recentButton"));
    const QList<GradientButton*> choices = find<RecentWorkPanel>("recentPanel")->choiceButtons();
    ASSERT_EQ(choices.size(), 8);
    EXPECT_EQ(choices[0]->caption(), "J1 ／ K ／ C");  // 2015/04/21
    EXPECT_EQ(choices[1]->caption(), "J0 ／ K ／ C");
    EXPECT_EQ(choices[2]->caption(), "J9 ／ K ／ C");
}

// registerAndDelete leaves exactly one deleted row of worker 003 on offer and keeps a copy of it
// in `stored`.
class UndoDelete : public DayAtAGlance {
protected:
    void registerAndDelete()
    {
        loginRow(4);
        fill("J1", "K", "C");
        // Two-line notes check that undo brings back text with a line break intact.
        find<QPlainTextEdit>("notesEdit")->setPlainText("1行目\n2行目");
        startEnd("8", "00", "9", "30");
        click(find<GradientButton>("registerButton"));
        // The row is captured before deletion, so undo can later be compared against every column.
        stored = dbRows(kWholeRow);
        ASSERT_EQ(stored.size(), 1);
        dialogs->queueAnswer(mrOK);
        doubleClickRow(find<TextGrid>("dialygrid"), 1);
        ASSERT_EQ(dbRows("select count(*) from workdialy where user_id='003'"), QStringList({"0"}));
    }
    // The typeof columns make a restore that changes a value's SQLite storage class, for example
    // integer to text, show up as a difference even when the printed value is the same.
    const QString kWholeRow = QStringLiteral("select *, typeof(w_tanka), typeof(rtime) from workdialy where user_id='003'");
    QStringList stored;
};

TEST_F(DayAtAGlance, ADurationEntryAfterADeletionTakesTheNextFreePlace)
{
    startIn(true);
    // These are duration rows with start equal to end, each one hour long, at 1:00, 2:00 and 3:00.
    storeDay({{"1:00:00", "1:00:00", "1:00:00"}, {"2:00:00", "2:00:00", "1:00:00"}, {"3:00:00", "3:00:00", "1:00:00"}});
    loginRow(4);
    dialogs->queueAnswer(mrOK);
    // Grid row 2 is the second entry, 2:00:00, as the assertion below confirms.
    doubleClickRow(find<TextGrid>("dialygrid"), 2);  // 2:00:00
    ASSERT_EQ(dbRows("select starttime from workdialy where user_id='003' order by starttime"),
              QStringList({"1:00:00", "3:00:00"}));
    dialogs->clear();
    fill("J", "K", "C");
    find<TimeSelector>("durationHours")->selectText("1");
    click(find<GradientButton>("registerButton"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();  // no question
    EXPECT_EQ(dbRows("select starttime from workdialy where user_id='003' order by starttime"),
              QStringList({"1:00:00", "3:00:00", "4:00:00"}));
}

TEST_F(DayAtAGlance, OkOnAnEmptyLineDeletesNothingAndSaysNothingMore)
{
    startIn(false);
    storeDay({});
    loginRow(4);
    ASSERT_GT(find<TextGrid>("dialygrid")->rowCount(), 2);
    ASSERT_TRUE(find<TextGrid>("dialygrid")->cell(0, 1).isEmpty());
    const QStringList before = dbRows("select count(*) from workdialy");
    dialogs->clear();
    dialogs->queueAnswer(mrOK);
    doubleClickRow(find<TextGrid>("dialygrid"), 1);
    // Only the confirmation appears; no second notice follows the OK.
    EXPECT_EQ(messages(), QStringList({"削除していいですか？\r\n"}));
    EXPECT_EQ(dbRows("select count(*) from workdialy"), before);
    // Nothing was deleted, so there is nothing to offer back.
    EXPECT_FALSE(window->session().undoOffered());
}

TEST_F(DayAtAGlance, TheSummaryIsReadAsText)
{
    startIn(false);
    QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(find<DaySummaryView>("daySummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->role(), QAccessible::StaticText);
    // On an empty day the accessible name equals the visible zero summary.
    EXPECT_EQ(summary->text(QAccessible::Name), "本日合計 0時間00分（0件）");
}

TEST_F(UndoDelete, WithinTenSecondsTheRowComesBackExactlyAsItWas)
{
    startIn(false);
    storeDay({});
    registerAndDelete();
    EXPECT_TRUE(find<QWidget>("undoBar")->isVisible());
    EXPECT_EQ(find<QLabel>("undoLabel")->text(), "削除しました　あと10秒");  // the countdown with it
    EXPECT_EQ(find<GradientButton>("undoButton")->caption(), "元に戻す");
    // The deletion happened at testNow(), so 9 s later is still inside the 10 s window.
    clock_.set(daylo::test::testNow().addSecs(9));
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dbRows(kWholeRow), stored);  // every column, the same id and storage classes
    EXPECT_FALSE(find<QWidget>("undoBar")->isVisible());
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(4, 1), "C");
    // A second press stores nothing again.
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='003'"), QStringList({"1"}));
}

TEST_F(UndoDelete, AfterTenSecondsOrALoginChangeTheOfferIsGone)
{
    startIn(false);
    storeDay({});
    registerAndDelete();
    // At 11 s the offer has expired: the press restores nothing and the bar hides.
    clock_.set(daylo::test::testNow().addSecs(11));
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='003'"), QStringList({"0"}));
    EXPECT_FALSE(find<QWidget>("undoBar")->isVisible());

    // The clock is reset so the next deletion gets a fresh 10 s window. The delete clears 003's
    // rows before registering again.
    clock_.set(daylo::test::testNow());
    plainExec(dbPath, "delete from workdialy where user_id='003'");
    registerAndDelete();
    ASSERT_TRUE(window->session().undoOffered());
    // Switching to row 2 logs in another worker, which drops the offer without storing the row.
    loginRow(2);  // another worker
    EXPECT_FALSE(window->session().undoOffered());
    EXPECT_FALSE(find<QWidget>("undoBar")->isVisible());
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='003'"), QStringList({"0"}));
}

TEST_F(UndoDelete, AStoreRefusedByABusyOfficeKeepsTheOffer)
{
    startIn(false);
    storeDay({});
    registerAndDelete();
    // Presumably this shortens the fixture's wait on a locked database so the refused store
    // reports quickly.
    shortBusyWait();
    sqlite3* office = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &office), SQLITE_OK);
    // "begin immediate" takes SQLite's write lock on a second connection, so the undo's insert
    // cannot get it.
    ASSERT_EQ(sqlite3_exec(office, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs->clear();
    click(find<GradientButton>("undoButton"));
    // The lock is released only after the press, so the refusal has already happened.
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("他のプログラムが使用中")) << messages().front().toStdString();
    // A refused store keeps both the offer and its bar, so the worker can try again.
    EXPECT_TRUE(window->session().undoOffered());
    EXPECT_TRUE(find<QWidget>("undoBar")->isVisible());
    click(find<GradientButton>("undoButton"));  // the lock is gone: stored once
    EXPECT_EQ(dbRows(kWholeRow), stored);
    EXPECT_FALSE(window->session().undoOffered());
}

TEST_F(UndoDelete, AnIdTakenMeanwhileGivesTheNextOne)
{
    startIn(false);
    storeDay({});
    registerAndDelete();
    // dbRows joins columns with '|', and the first column of `select *` is dialy_id, as the lookup
    // below by that id shows.
    const QString id = stored.front().section(u'|', 0, 0);
    plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,daykind) "
                                     "values(%1,'001','2015/05/07','6:00:00',0)").arg(id));
    click(find<GradientButton>("undoButton"));
    const QStringList back = dbRows(kWholeRow);
    ASSERT_EQ(back.size(), 1);
    // The row comes back under the next id, and the other worker's row keeps the old one.
    EXPECT_EQ(back.front().section(u'|', 0, 0), QString::number(id.toLongLong() + 1));
    EXPECT_EQ(back.front().section(u'|', 1), stored.front().section(u'|', 1));  // the rest as it was
    EXPECT_EQ(dbRows("select user_id from workdialy where dialy_id=" + id), QStringList({"001"}));
}

TEST_F(DayAtAGlance, ThePreviewShowsPayAndTheRowKeepsItsAmountFigure)
{
    startIn(true);
    // The pay preview uses 003's rate of 1,500.
    loginRow(4);  // rate 1,500
    // Pay is 1,500 x (h + m/60); the stored rtime keeps its own figure (hours weigh 60).
    struct Case {
        const char *hours, *minutes, *preview, *rtime, *atime;
    } cases[] = {
        {"1", "0", "単価 1,500円 × 1時間00分 = 1,500円", "90000", "1:00:00"},
        {"2", "30", "単価 1,500円 × 2時間30分 = 3,750円", "180750", "2:30:00"},
        {"7", "45", "単価 1,500円 × 7時間45分 = 11,625円", "631125", "7:45:00"},
        {"1", "07", "単価 1,500円 × 1時間07分 = 1,675円", "90175", "1:07:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + "h" + c.minutes);
        fill("J", "K", "C");
        find<TimeSelector>("durationHours")->selectText(c.hours);
        find<TimeSelector>("durationMinutes")->selectText(c.minutes);
        EXPECT_EQ(find<QLabel>("payPreview")->text(), QString::fromUtf8(c.preview));
        click(find<GradientButton>("registerButton"));
        // Sorting by dialy_id descending picks the row this case just registered.
        const QStringList row = dbRows("select w_tanka, rtime, atime from workdialy where user_id='003' "
                                       "order by dialy_id desc limit 1");
        ASSERT_EQ(row.size(), 1);
        EXPECT_EQ(row.front(), QStringLiteral("1500|%1|%2").arg(c.rtime, c.atime));
    }
    EXPECT_EQ(find<QLabel>("payPreview")->text(), "単価 1,500円");  // the fields were cleared
}

TEST_F(DayAtAGlance, StartEndEntriesShowTheDaysRates)
{
    startIn(false);
    // The four amounts are 1.25, 1.5 and 1.2 times the 1,500 base for the last three.
    EXPECT_EQ(find<QLabel>("payPreview")->text(), "平日　通常 1,500円・残業 1,875円・深夜 2,250円・早朝 1,800円");
}

TEST_F(DayAtAGlance, TheDayListFillsItsAreaOnFirstStart)
{
    startIn(false);
    TextGrid* list = find<TextGrid>("dialygrid");
    ASSERT_TRUE(list->fitsColumnsToWidth());
    int sum = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        sum += list->colWidth(c);
    // The column widths must add up exactly to the viewport width, leaving no gap and no
    // horizontal scroll.
    EXPECT_EQ(sum, list->viewport()->width());
}

}  // namespace
