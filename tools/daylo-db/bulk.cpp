/*
 * Fills a new database with a large, reproducible set of random office data: options, users,
 * customers, jobs, order items, national holidays and daily reports. One std::mt19937_64 seeded
 * from the options makes every choice, so the same seed and the same until date give the same
 * rows, as long as the draws keep their order. All inserts run inside one immediate transaction
 * through Insert, which prepares each statement once and then binds and steps it for each row. A
 * thrown error rolls the whole batch back and is rethrown. The result is the number of reports
 * asked for.
 */
#include "bulk.h"

#include "store/database.h"
#include "core/clock.h"
#include "entry/figures.h"
#include "jpholidays.h"

#include <sqlite3.h>

#include <random>

namespace daylo {
namespace {

// A prepared statement reused for many rows.
class Insert {
public:
    // Prepared once; each row afterwards only rebinds and steps, so bindings not set again keep
    // their previous values.
    Insert(sqlite3* db, const char* sql) : db_(db) { checkSqlite(db, sqlite3_prepare_v2(db, sql, -1, &st_, nullptr)); }
    ~Insert() { sqlite3_finalize(st_); }
    Insert& text(int i, const QString& v)
    {
        // The text is bound as UTF-16 with its length in bytes, two per QChar, so no terminator is
        // needed; SQLITE_TRANSIENT makes SQLite copy it, because v may be a temporary that is gone
        // before run.
        checkSqlite(db_, sqlite3_bind_text16(st_, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT));
        return *this;
    }
    Insert& integer(int i, qint64 v)
    {
        checkSqlite(db_, sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    void run()
    {
        // Any result but SQLITE_DONE, SQLITE_ROW included, is passed to checkSqlite; the reset
        // lets the same statement take the next row.
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_DONE)
            checkSqlite(db_, rc);
        sqlite3_reset(st_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

const char16_t* const kFamily[] = {u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺", u"山本", u"中村",
                                    u"小林", u"加藤", u"吉田", u"山田", u"佐々木", u"山口", u"松本", u"井上"};
const char16_t* const kGiven[] = {u"太郎", u"花子", u"一郎", u"美咲", u"健太", u"由美", u"翔", u"陽子",
                                   u"大輔", u"真由美", u"誠", u"恵", u"拓也", u"直樹", u"彩", u"裕子"};
const char16_t* const kPlace[] = {u"京都", u"奈良", u"大阪", u"神戸", u"滋賀", u"和歌山", u"伊勢", u"堺"};
const char16_t* const kOwner[] = {u"宗教法人", u"株式会社", u"有限会社", u"合同会社", u"一般社団法人"};
const char16_t* const kBuilding[] = {u"本堂", u"山門", u"庫裏", u"五重塔", u"書院", u"集会所", u"社殿", u"蔵"};
const char16_t* const kWork[] = {u"屋根葺き替え工事", u"耐震補強工事", u"外壁塗装工事", u"内部改修工事",
                                  u"床下補修工事", u"防災設備更新工事", u"石垣修復工事", u"建具修理工事"};
const char16_t* const kKind[] = {u"打合", u"施工", u"施工費", u"移動", u"清掃", u"事務", u"調査", u"設計",
                                  u"積算", u"検査", u"搬入", u"搬出", u"養生", u"解体", u"補修"};
const char16_t* const kObject[] = {u"屋根瓦", u"壁面", u"床板", u"柱", u"梁", u"建具", u"石段", u"雨樋",
                                    u"足場", u"資材", u"図面", u"見積書"};
const char16_t* const kAction[] = {u"の確認", u"の補修作業", u"の交換", u"の点検", u"の清掃", u"の搬入",
                                    u"の打合せ", u"の塗り直し"};
const char16_t* const kNote[] = {u"", u"", u"午後から雨のため作業を中断しました。", u"施主様の立会いあり。",
                                  u"資材の追加発注が必要です。", u"次回は足場の点検から始めます。",
                                  u"特記事項なし。", u"写真を撮影して記録しました。"};

template <size_t N>
QString pick(std::mt19937_64& rng, const char16_t* const (&list)[N])
{
    // rng() % N picks an index; with the 16 family names, a draw of 35 gives index 3.
    return QString::fromUtf16(list[rng() % N]);
}

}  // namespace

qint64 buildBulkDatabase(const QString& path, const BulkOptions& o)
{
    Database module;
    module.open(path);
    sqlite3* db = module.handle();
    std::mt19937_64 rng(o.seed);
    // Without an until date the range ends today, so the output then also depends on the day it is
    // run.
    const QDate until = o.until.isValid() ? o.until : currentClock().today();
    const QDate from = until.addYears(-o.years);
    // BEGIN IMMEDIATE takes the write lock at once, so no other writer gets in between the
    // inserts, and all rows commit together.
    checkSqlite(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    try {
        module.exec(QStringLiteral("update text_conf set notes=? where kind='Title'"),
                       {QStringLiteral("[Admin_Opt5]=True\r\n[Admin_Opt3]=1\r\n[Base_Wtanka]=1500\r\n"
                                       "[CLUB1]=工事部\r\n[CLUB2]=設計部\r\n[CLUB3]=営業部\r\n"
                                       "[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n")});
        module.exec(QStringLiteral("update text_conf set notes=? where kind='Time_Rule'"),
                       {QStringLiteral("[Over_Avr]=1.25\r\n[Night_Avr]=1.25\r\n[Morning_Avr]=1.25\r\n"
                                       "[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.6\r\n[S_Morning_Avr]=1.35\r\n"
                                       "[S_Day_Avr]=1.35\r\n[Digit]=0\r\n[Round]=0\r\n")});
        // Kinds and contents: each content belongs to one kind.
        QStringList kinds, contents;
        QList<int> contentKind;
        for (int i = 0; i < o.kinds; ++i)
            kinds << pick(rng, kKind) + (i < 15 ? QString() : QString::number(i / 15 + 1));
        kinds.removeDuplicates();
        // Twelve objects times eight actions, then numbered series of them.
        for (int i = 0; i < o.contents; ++i) {
            QString text = pick(rng, kObject) + pick(rng, kAction);
            // The index makes a repeated text unique, since no other entry carries the same
            // number.
            if (contents.contains(text))
                text += QStringLiteral("（%1）").arg(i);
            contents << text;
            // The kind is drawn after deduplication, so it indexes the final kinds list.
            contentKind << int(rng() % kinds.size());
        }

        Insert user(db, "insert or replace into user_list values(?,?,'',?,?,?)");
        for (int i = 1; i <= o.users; ++i) {
            // Rates run from 1200 to 2150 in steps of 50; ids are padded to three digits, so i=7
            // gives "007".
            const int rate = 1200 + int(rng() % 20) * 50;
            user.text(1, QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')))
                .text(2, pick(rng, kFamily) + QStringLiteral("　") + pick(rng, kGiven))
                .integer(3, rate).integer(4, rate).integer(5, qint64(rng() % 3)).run();
        }
        Insert customer(db, "insert into customer(customer_id,customer_name,customer_furigana,"
                            "customer_area,customer_regist,customer_update,customer_kind) "
                            "values(?,?,'',?,?,?,0)");
        // Customer ids run from 3 to 2+customers, the same range the jobs below draw their order
        // ids from.
        for (int i = 3; i < 3 + o.customers; ++i) {
            const QString place = pick(rng, kPlace);
            customer.integer(1, i)
                .text(2, pick(rng, kOwner) + QStringLiteral("　") + place + pick(rng, kFamily) + QStringLiteral("商会"))
                .text(3, place).text(4, from.toString(QStringLiteral("yyyy/MM/dd")))
                .text(5, until.toString(QStringLiteral("yyyy/MM/dd"))).run();
        }
        Insert job(db, "insert into project(project_number,status,project_date,order_id,order_name,"
                       "customer_id,customer_name,works_title1) values(?,?,?,?,'',?,'',?)");
        QStringList jobNumbers;
        for (int i = 0; i < o.jobs; ++i) {
            // The modulus is the number of days from from to until, both ends included, so any day
            // of the range can be drawn.
            const QDate d = from.addDays(qint64(rng() % qMax<qint64>(1, from.daysTo(until) + 1)));
            // The five-digit job index keeps numbers unique even when two jobs get the same date.
            const QString number = QStringLiteral("K%1%2").arg(d.toString(QStringLiteral("yyMMdd"))).arg(i, 5, 10, QChar(u'0'));
            const qint64 orderId = 3 + qint64(rng() % qMax(1, o.customers));
            // Only the last 200 jobs get status 1; with fewer than 200 jobs, every job gets it.
            job.text(1, number).integer(2, i >= o.jobs - 200 ? 1 : 0)
                .text(3, d.toString(QStringLiteral("yyyy/MM/dd"))).integer(4, orderId)
                .text(5, QString::number(orderId))
                .text(6, pick(rng, kPlace) + pick(rng, kBuilding) + pick(rng, kWork)).run();
            jobNumbers << number;
        }
        Insert item(db, "insert into order_item(order_id,tanto,work_date,kind,sort_no,item_kind,item_name,"
                        "item_ci,item_adv,item_nmany,item_ntanka,item_gmany,item_gtanka,item_ttanka,notes) "
                        "values(?,'',?,1,0,?,?,'',0,1,?,0,0,0,'')");
        // Every tenth customer from id 3 on gets six order items dated until, each kind matching
        // its content.
        for (int c = 3; c < 3 + o.customers; c += 10) {
            for (int k = 0; k < 6; ++k) {
                const int content = int(rng() % contents.size());
                item.text(1, QString::number(c)).text(2, until.toString(QStringLiteral("yyyy/MM/dd")))
                    .text(3, kinds[contentKind[content]]).text(4, contents[content])
                    .integer(5, 1200 + qint64(rng() % 10) * 100).run();
            }
        }
        Insert holiday(db, "insert or replace into holiday values(?,?,?)");
        int hid = 0;
        for (int y = from.year(); y <= until.year(); ++y) {
            for (const NationalHoliday& h : japaneseNationalHolidays(y))
                holiday.text(1, h.date.toString(QStringLiteral("yyyy/MM/dd"))).integer(2, hid++).text(3, h.name).run();
        }

        // Reports: each a user's entry on a working day, duration or start/end.
        Insert report(db, "insert into workdialy values(?,?,?,?,?,?,?,?,?,?,?,'0:00:00','0:00:00',"
                          "'0:00:00','0:00:00',0,?,?,?,?,?)");
        const qint64 span = qMax<qint64>(1, from.daysTo(until) + 1);
        for (qint64 id = 5; id < 5 + o.reports; ++id) {
            const QDate d = from.addDays(qint64(rng() % span));
            const int content = int(rng() % contents.size());
            const int rate = 1200 + int(rng() % 20) * 50;
            // Three draws in four make a duration report: atime holds hours and minutes, the
            // amount comes from partAmount, and start equals end. A start/end report has amount 0
            // and atime 0:00:00, and its end is startHour+hours capped at 23, so 16 plus 8 gives
            // 23:00:00.
            const bool duration = rng() % 4 != 0;
            const int hours = 1 + int(rng() % 8);
            const int minutes = int(rng() % 12) * 5;
            const int startHour = 7 + int(rng() % 10);
            const QString start = duration ? QStringLiteral("%1:00:00").arg(1 + rng() % 4)
                                           : QStringLiteral("%1:%2:00").arg(startHour).arg(int(rng() % 4) * 15, 2, 10, QChar(u'0'));
            const QString end = duration ? start : QStringLiteral("%1:00:00").arg(qMin(23, startHour + hours));
            const qint64 amount = duration ? partAmount(hours, minutes, Decimal::fromInt(rate)) : 0;
            const QString atime = duration ? WorkTime{hours, minutes}.text() : QStringLiteral("0:00:00");
            // Columns 13 to 15 get five quarters of the rate by integer division, so a rate of
            // 1250 gives 1562.
            report.integer(1, id)
                .text(2, QStringLiteral("%1").arg(1 + rng() % o.users, 3, 10, QChar(u'0')))
                .text(3, d.toString(QStringLiteral("yyyy/MM/dd")))
                .text(4, start).text(5, end)
                .text(6, jobNumbers.isEmpty() ? QString() : jobNumbers[int(rng() % jobNumbers.size())])
                .text(7, kinds[contentKind[content]]).text(8, contents[content])
                .integer(9, rate).integer(10, amount).text(11, atime)
                .integer(12, rate).integer(13, rate * 5 / 4).integer(14, rate * 5 / 4).integer(15, rate * 5 / 4)
                .text(16, pick(rng, kNote)).run();
        }
        checkSqlite(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    } catch (...) {
        // The rollback's own result is ignored, so the original error is the one rethrown.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The requested count is returned, because once the commit succeeds every report row has been
    // inserted.
    return o.reports;
}

}  // namespace daylo
