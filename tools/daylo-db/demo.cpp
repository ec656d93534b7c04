/*
 * Fills a newly created database with demonstration office data inside one write transaction. It
 * updates the notes of four text_conf rows from fixed texts, then adds seven users with rates and
 * departments, two customers, five jobs registered today, and the national holidays of today's
 * year taken from japaneseNationalHolidays. The option and factor texts are CRLF-separated
 * "[Key]=value" lines, and the two registered lists have one entry per CRLF line. Any failure
 * inside the lambda leaves none of it behind.
 */
#include "demo.h"

#include "store/database.h"
#include "jpholidays.h"

namespace daylo {
namespace {

// Stored whole as the notes of the Title row, one CRLF-terminated "[Key]=value" line per option.
const char16_t kTitle[] =
    u"[Admin_Opt5]=True\r\n"
    u"[Tablet_Opt1]=False\r\n"
    u"[Tablet_Opt2]=False\r\n"
    u"[Admin_Opt3]=1\r\n"
    u"[Base_Wtanka]=1500\r\n"
    u"[CLUB1]=工事部\r\n"
    u"[CLUB2]=設計部\r\n"
    u"[CLUB3]=営業部\r\n"
    u"[CLUB4]=総務部\r\n"
    u"[Project_Number]=仕事番号\r\n"
    u"[Works_Title1]=工事名称\r\n"
    u"[Works_Title2]=工事場所\r\n"
    u"[TITLE12]=作業種別\r\n"
    u"[TITLE13]=作業内容\r\n";

const char16_t kTimeRule[] =
    u"[Over_Avr]=1.25\r\n"
    u"[Night_Avr]=1.25\r\n"
    u"[Morning_Avr]=1.25\r\n"
    u"[S_Over_Avr]=1.6\r\n"
    u"[S_Night_Avr]=1.6\r\n"
    u"[S_Morning_Avr]=1.35\r\n"
    u"[S_Day_Avr]=1.35\r\n"
    u"[Digit]=0\r\n"
    u"[Round]=0\r\n";

// Registered lists with one entry per line; the trailing CRLF ends the last entry as well.
const char16_t kKinds[] = u"打合\r\n施工\r\n施工費\r\n移動\r\n清掃\r\n事務\r\n";
const char16_t kContents[] =
    u"現場視察\r\n工程打合せ\r\n本堂補修\r\n屋根瓦葺き替え\r\n塗り壁補修作業\r\n"
    u"ブルーシート付け替え\r\n足場点検\r\n資材搬入\r\n現場清掃\r\n日報整理\r\n";

}  // namespace

void addDemoData(Database& db, const QDate& today)
{
    // One transaction: the demo data is there whole or not at all.
    db.inWriteTransaction([&] {
        // This is an update, not an insert, so it changes nothing for a kind that has no row in
        // text_conf.
        const QString setText = QStringLiteral("update text_conf set notes=? where kind=?");
        db.exec(setText, {QString::fromUtf16(kTitle), QStringLiteral("Title")});
        db.exec(setText, {QString::fromUtf16(kTimeRule), QStringLiteral("Time_Rule")});
        db.exec(setText, {QString::fromUtf16(kKinds), QStringLiteral("Dialy_List1")});
        db.exec(setText, {QString::fromUtf16(kContents), QStringLiteral("Dialy_List2")});

        struct User {
            const char16_t *id, *name;
            int rate, office;
        };
        static const User users[] = {
            {u"001", u"作業員1", 1800, 0}, {u"002", u"作業員2", 1600, 0},
            {u"003", u"作業員3", 1500, 1}, {u"004", u"山田　太郎", 2200, 0},
            {u"005", u"佐藤　花子", 1900, 1}, {u"006", u"鈴木　一郎", 1700, 2},
            {u"007", u"高橋　美咲", 1650, 3},
        };
        // With insert or replace, a row that conflicts on a unique key is replaced instead of
        // making the statement fail. Each user's single rate is written to both w_ntanka and
        // w_gtanka.
        const QString upsertUser = QStringLiteral(
            "insert or replace into user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,"
            "office) values(?,?,'',?,?,?)");
        for (const User& u : users) {
            db.exec(upsertUser, {QString::fromUtf16(u.id), QString::fromUtf16(u.name), u.rate,
                                    u.rate, u.office});
        }

        // A plain insert: if customer id 3 or 4 is already taken, the statement fails and the
        // whole demo transaction with it.
        const QString addCustomer = QStringLiteral(
            "insert into customer(customer_id,customer_name,customer_furigana,customer_area,"
            "customer_city,customer_regist,customer_update,customer_kind) "
            "values(?,?,?,?,?,?,?,0)");
        // Registration dates are stored as yyyy/MM/dd text with slashes, the same form used for
        // holiday dates below.
        const QString regist = today.toString(QStringLiteral("yyyy/MM/dd"));
        db.exec(addCustomer, {3, QStringLiteral("宗教法人　見本寺"), QStringLiteral("ミホンデラ"),
                                 QStringLiteral("京都府"), QStringLiteral("京都市東山区"), regist,
                                 regist});
        db.exec(addCustomer, {4, QStringLiteral("見本町自治会"), QStringLiteral("ミホンチョウジチカイ"),
                                 QStringLiteral("奈良県"), QStringLiteral("奈良市"), regist, regist});

        struct Job {
            const char16_t *number, *customer, *customerName, *title;
            int orderId;
        };
        static const Job jobs[] = {
            {u"KY260401A", u"3", u"宗教法人　見本寺", u"山門屋根葺き替え工事", 3},
            {u"KY260512B", u"3", u"宗教法人　見本寺", u"庫裏耐震補強工事", 3},
            {u"NR260620A", u"4", u"見本町自治会", u"集会所外壁塗装工事", 4},
            {u"NA260801A", u"1", u"テスト1株式会社", u"五重塔避雷設備更新工事", 1},
            {u"NA260915C", u"2", u"テスト2株式会社", u"金堂石段補修工事", 2},
        };
        const QString addJob = QStringLiteral(
            "insert into project(project_number,status,project_date,order_id,order_name,"
            "customer_id,customer_name,works_title1) values(?,1,?,?,?,?,?,?)");
        // The customer name is written to both order_name and customer_name. The customer number
        // goes in as text, and orderId repeats it as a number.
        for (const Job& j : jobs) {
            const QString name = QString::fromUtf16(j.customerName);
            db.exec(addJob, {QString::fromUtf16(j.number), regist, j.orderId, name,
                                QString::fromUtf16(j.customer), name, QString::fromUtf16(j.title)});
        }

        const QString addHoliday = QStringLiteral(
            "insert or replace into holiday(holiday_date,holiday_id,holiday_notes) values(?,?,?)");
        // Holiday ids count up from 0 in date order, because japaneseNationalHolidays returns its
        // list sorted. insert or replace overwrites a row that conflicts on a unique key.
        int id = 0;
        for (const NationalHoliday& h : japaneseNationalHolidays(today.year())) {
            db.exec(addHoliday,
                       {h.date.toString(QStringLiteral("yyyy/MM/dd")), id++, h.name});
        }
    });
}

}  // namespace daylo
