/*
 * Defines the twelve tables a new file gets, fills most of them with sample rows, and checks at
 * start that an opened file has the tables the program needs. Database::createSchema walks
 * schemaTables() in order, running each CREATE TABLE and then the seed function chosen by that
 * table's name. Seed values are bound as parameters through Database::exec, except the fixed user
 * and setting rows, which are whole statements. The dialy_item samples are built from kOrderItems
 * entries, so report items and order items share names, units and prices. checkProgramTables reads
 * the table names once and throws AppError naming every required table that is missing.
 */
#include "store/schema.h"

#include "store/database.h"
#include "core/clock.h"

#include <QSet>

namespace daylo {

// Built once on first call and returned by reference; the order is the order createSchema creates
// the tables in. dialy_notes, parts, Equipment and holiday get no sample rows.
const QList<TableDefinition>& schemaTables()
{
    static const QList<TableDefinition> tables = {
        {u"user_list",
         u"CREATE TABLE user_list(user_id VARCHAR(10) PRIMARY KEY,user_name VARCHAR(20),"
         u"computer_name varchar(40),w_ntanka integer,w_gtanka integer,office integer)"},
        {u"dialy_notes",
         u"CREATE TABLE dialy_notes(user_id varchar(10),notes_date default CURRENT_DATE,"
         u"notes_kind integer,notes TEXT,primary key(user_id,notes_date,notes_kind))"},
        {u"workdialy",
         u"CREATE TABLE workdialy(dialy_id integer PRIMARY KEY AUTOINCREMENT,user_id varchar(10),"
         u"work_date default CURRENT_DATE,starttime default CURRENT_TIME,"
         u"endtime default CURRENT_TIME,wdata1 varchar(10),wdata2 varchar(40),wdata3 varchar(80),"
         u"w_tanka integer,rtime numeric,atime default CURRENT_TIME,ztime default CURRENT_TIME,"
         u"ntime default CURRENT_TIME,mtime default CURRENT_TIME,ktime default CURRENT_TIME,"
         u"daykind integer,r_tanka integer,z_tanka integer,n_tanka integer,m_tanka integer,"
         u"notes TEXT)"},
        {u"order_item",
         u"CREATE TABLE order_item(id integer PRIMARY KEY AUTOINCREMENT,order_id varchar(10),"
         u"tanto varchar(10),work_date default CURRENT_DATE,kind integer,sort_no integer,"
         u"item_kind varchar(40),item_name varchar(80),item_ci varchar(6),item_adv numeric,"
         u"item_nmany numeric,item_ntanka numeric,item_gmany numeric,item_gtanka numeric,"
         u"item_ttanka numeric,notes varchar(80))"},
        {u"project",
         u"CREATE TABLE project(project_number varchar(10) PRIMARY KEY,status integer,"
         u"project_date default CURRENT_DATE,project_time integer,section_1 integer,"
         u"section_2 integer,section_3 integer,order_id integer,order_name varchar(80),"
         u"order_tanto varchar(20),customer_id varchar(10),customer_name varchar(80),"
         u"customer_tanto varchar(20),works_id varchar(10),works_title1 varchar(80),"
         u"works_title2 varchar(80),works_type1 varchar(20),works_type2 varchar(20),"
         u"works_notes varchar(80),Estimate varchar(12),After_Estimate varchar(12),"
         u"Next_date default CURRENT_DATE,Next_Estimate varchar(12),Total numeric,Tax numeric,"
         u"Kiki numeric,Material numeric,works numeric,contract numeric,Keihi numeric,"
         u"Yosan_Kiki numeric,Yosan_Material numeric,Yosan_Works numeric,Yosan_Contract numeric,"
         u"Yosan_Keihi numeric,notes_1 varchar(500),notes_2 varchar(500),notes_3 varchar(500),"
         u"notes_4 varchar(500),notes_5 varchar(500))"},
        {u"dialy_item",
         u"CREATE TABLE dialy_item(dialy_item_id integer PRIMARY KEY AUTOINCREMENT,"
         u"dialy_id integer,item_tanto varchar(20),item_work_date default CURRENT_DATE,"
         u"item_kind integer,item_sort_no integer,item_number varchar(10),item_name varchar(80),"
         u"item_ci varchar(6),item_adv numeric,item_nmany numeric,item_ntanka numeric,"
         u"item_gmany numeric,item_gtanka numeric,item_ttanka numeric,item_notes varchar)"},
        {u"parts",
         u"CREATE TABLE parts(parts_no varchar(10) PRIMARY KEY,parts_kind integer,"
         u"parts_date default CURRENT_DATE,parts_update default CURRENT_DATE,"
         u"parts_name varchar(80),parts_type varchar(80),parts_number varchar(40),"
         u"parts_maker varchar(80),parts_ci varchar(6),parts_price numeric,parts_offer numeric,"
         u"parts_gross numeric,parts_net numeric,parts_data1 varchar(80),parts_data2 varchar(80),"
         u"parts_data3 varchar(80),parts_data4 varchar(80),parts_notes varchar(200))"},
        {u"order_person",
         u"CREATE TABLE order_person(person_id integer PRIMARY KEY AUTOINCREMENT,"
         u"order_id varchar(10),person_name varchar(20),person_keitai varchar(20))"},
        {u"Equipment",
         u"CREATE TABLE Equipment(Equipment_id varchar(10) PRIMARY KEY,equipment_kind integer,"
         u"equipment_name varchar(80),equipment_place varchar(80),equipment_type varchar(40),"
         u"equipment_maker varchar(80),equipment_number varchar(20),"
         u"equipment_serial varchar(20),equipment_date default CURRENT_DATE,"
         u"equipment_supplier varchar(80),equipment_newdate default CURRENT_DATE,"
         u"equipment_update default CURRENT_DATE,equipment_user varchar(20))"},
        {u"customer",
         u"CREATE TABLE customer(customer_id integer PRIMARY KEY AUTOINCREMENT,"
         u"customer_name varchar(80),customer_furigana varchar(80),customer_zipcode varchar(7),"
         u"customer_area varchar(20),customer_city varchar(80),customer_locate varchar(80),"
         u"customer_building varchar(80),customer_tel varchar(20),customer_fax varchar(20),"
         u"customer_regist default CURRENT_DATE,customer_update default CURRENT_DATE,"
         u"customer_kind integer,customer_url varchar(80),customer_mail varchar(80),"
         u"customer_seikyu_date varchar(20),customer_pay_date varchar(20),"
         u"customer_pay_cycle varchar(30),customer_notes varchar(100))"},
        {u"text_conf", u"CREATE TABLE text_conf(kind VARCHAR(20) PRIMARY KEY,notes TEXT)"},
        {u"holiday",
         u"CREATE TABLE holiday(holiday_date default CURRENT_DATE PRIMARY KEY,holiday_id integer,"
         u"holiday_notes varchar(200))"},
    };
    return tables;
}

namespace {

// Turns a null-terminated UTF-16 literal from the sample tables into a QString.
QString utf16(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Sample rows of each table, in the order of the tables.
void seedUsers(Database& db)
{
    // Four users, ids "000" to "003", with empty computer names and zero rates and office values;
    // each row is a complete statement with its values written in.
    for (const char* sql : {
             "INSERT INTO user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
             "VALUES('000','管理者','','0','0','0')",
             "INSERT INTO user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
             "VALUES('001','作業員1','','0','0','0')",
             "INSERT INTO user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
             "VALUES('002','作業員2','','0','0','0')",
             "INSERT INTO user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
             "VALUES('003','作業員3','','0','0','0')",
         }) {
        // The source text is UTF-8, hence fromUtf8 for the names in it.
        db.exec(QString::fromUtf8(sql));
    }
}

void seedWorkdialy(Database& db, const QString& today)
{
    // One sample report row; rate goes to w_tanka, amount to rtime, and r, z, n, m to r_tanka,
    // z_tanka, n_tanka and m_tanka.
    struct Row {
        int id;
        const char16_t *user, *start, *end, *job, *kind, *content;
        int rate;
        int amount;
        const char16_t *atime, *ktime;
        // In every row z and n are 1.5 times r and m is 1.2 times r: 15000 gives 22500 and 18000,
        // 1200 gives 1800 and 1440.
        int r, z, n, m;
        const char16_t* notes;
    };
    static const Row rows[] = {
        {0, u"000", u"09:30:00", u"17:30:00", u"NA140617A", u"打合", u"現在は管理者モードです。",
         15000, 6300000, u"7:00:00", u"1:00:00", 15000, 22500, 22500, 18000,
         u"利用者を切り替えるときは、上の「ログイン」を押して名前を選んでください。"},
        {1, u"001", u"09:30:00", u"12:00:00", u"NA140617A", u"打合", u"現場視察", 15000, 1807500,
         u"2:30:00", u"0:00:00", 15000, 22500, 22500, 18000,
         u"日付・仕事番号・作業種別・作業内容を選び、時間を入れて「登録」を押すと日報が記録されます。"},
        {2, u"001", u"13:00:00", u"18:00:00", u"NA140617A", u"施工", u"本堂補修", 15000, 3607500,
         u"4:30:00", u"0:00:00", 15000, 22500, 22500, 18000,
         u"作業単価は時間単価に日の種類の割増率を掛けて計算されます。"},
        {3, u"002", u"09:00:00", u"12:00:00", u"NA140618A", u"施工費", u"ブルーシート付け替え",
         1200, 216000, u"3:00:00", u"0:00:00", 1200, 1800, 1800, 1440, u""},
        {4, u"002", u"13:00:00", u"18:00:00", u"NA140618A", u"施工費", u"塗り壁補修作業", 1200,
         288600, u"4:30:00", u"0:00:00", 1200, 1800, 1800, 1440, u""},
    };
    // Twenty-one columns and twenty-one placeholders; the bound list below follows the same order.
    const QString sql = QStringLiteral(
        "INSERT INTO workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,"
        "w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,z_tanka,n_tanka,m_tanka,"
        "notes) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // ztime, ntime and mtime start at zero for every row; only atime and ktime vary.
    const QString zero = QStringLiteral("0:00:00");
    // Every sample gets today's date as work_date, and dialy_id is bound explicitly, from 0 to 4,
    // instead of left to AUTOINCREMENT; dialy_item refers to ids 1 to 4.
    for (const Row& r : rows) {
        db.exec(sql, {r.id, utf16(r.user), today, utf16(r.start), utf16(r.end), utf16(r.job), utf16(r.kind),
                         utf16(r.content), r.rate, r.amount, utf16(r.atime), zero, zero, zero, utf16(r.ktime),
                         0, r.r, r.z, r.n, r.m, utf16(r.notes)});
    }
}

// One sample order item: order is the owning order id as text, empty for the common items; kind is
// the integer category, kind_text the text put in item_kind, cost and quoted the two unit prices
// and quoted_many the quoted count.
struct OrderItem {
    int id;
    const char16_t *order, *kind_text, *name, *unit;
    int kind;
    int cost, quoted_many, quoted;
    const char16_t* notes;
};

// The per-customer and common items; the report items below copy some of them.
const OrderItem kOrderItems[] = {
    {1, u"1", u"", u"瓦止め用ステンレス釘（材料の見本）", u"本", 0, 7000, 1, 10000, u"備考です。"},
    {2, u"1", u"", u"屋根瓦", u"枚", 0, 7000, 1, 10000, u"備考です。"},
    {3, u"1", u"", u"足場組立・解体（外注の見本）", u"式", 2, 150000, 1, 200000, u"備考です。"},
    {4, u"1", u"", u"屋根補修工事費", u"式", 2, 150000, 1, 200000, u"備考です。"},
    {5, u"1", u"", u"駐車場代（経費の見本）", u"式", 3, 500, 1, 600, u"備考です。"},
    {6, u"1", u"", u"交通費", u"式", 3, 150000, 1, 200000, u"備考です。"},
    {7, u"1", u"打合", u"得意先別に作業費を登録できます。", u"", 1, 15000, 0, 0, u"備考です。"},
    {8, u"1", u"打合", u"現場視察", u"", 1, 15000, 0, 0, u"備考です。"},
    {9, u"1", u"施工", u"本堂補修", u"", 1, 15000, 0, 0, u"備考です。"},
    {10, u"", u"", u"養生用資材一式（共通材料の見本）", u"式", 0, 4000, 1, 7000, u"摘要"},
    {11, u"", u"", u"塗り壁用粘土", u"式", 0, 30000, 1, 36000, u"材料費の摘要"},
    {12, u"", u"", u"壁画保護用ブルーシート", u"式", 0, 5000, 1, 5600, u"材料費の摘要"},
    {13, u"", u"打合", u"作業前の安全確認打合せ（共通作業の見本）", u"", 1, 1200, 0, 0,
     u"作業費摘要"},
    {14, u"", u"打合", u"現場視察", u"", 1, 1200, 0, 0, u"摘要です。"},
    {15, u"", u"施工費", u"ブルーシート付け替え", u"", 1, 1200, 0, 0, u""},
    {16, u"", u"施工費", u"塗り壁補修作業", u"", 1, 1200, 0, 0, u"摘要です。"},
    {17, u"", u"", u"クレーン作業（共通外注の見本）", u"式", 2, 100000, 1, 120000, u"外注費摘要"},
    {18, u"", u"", u"運搬交通費", u"式", 2, 25000, 1, 32000, u"摘要です。"},
    {19, u"", u"", u"廃材処分費", u"式", 2, 15000, 1, 22000, u"摘要"},
    {20, u"", u"", u"事務用品費（共通経費の見本）", u"式", 3, 5000, 1, 5500, u"摘要"},
    {21, u"", u"", u"電車賃　京都－奈良", u"往復", 3, 640, 1, 640, u"摘要"},
    {22, u"", u"", u"電車賃　大阪－奈良", u"往復", 3, 1260, 1, 1260, u"摘要"},
};

// Every item gets an empty tanto, today's date, sort number 0, item_adv 0, item_nmany 1 and
// item_ttanka 0; cost goes to item_ntanka, quoted_many to item_gmany and quoted to item_gtanka.
void seedOrderItems(Database& db, const QString& today)
{
    const QString sql = QStringLiteral(
        "INSERT INTO order_item(id,order_id,tanto,work_date,kind,sort_no,item_kind,item_name,"
        "item_ci,item_adv,item_nmany,item_ntanka,item_gmany,item_gtanka,item_ttanka,notes) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const OrderItem& it : kOrderItems) {
        db.exec(sql, {it.id, utf16(it.order), QString(), today, it.kind, 0, utf16(it.kind_text),
                         utf16(it.name), utf16(it.unit), 0, 1, it.cost, it.quoted_many, it.quoted, 0,
                         utf16(it.notes)});
    }
}

void seedProjects(Database& db)
{
    // Only these values differ between the projects; every other column gets a constant below.
    struct Project {
        const char16_t *number, *company, *customerId, *title;
        int section2, orderId, total, material, works, contract, keihi;
        const char16_t *notes1, *notes2;
    };
    static const Project projects[] = {
        {u"NA140617A", u"テスト1株式会社", u"1", u"五重塔補修工事", 1, 1, 350000, 50000, 150000,
         100000, 10000, u"五重塔の屋根瓦の一部が台風で破損したため、補修を行います。",
         u"作業は拝観時間外に行い、足場は毎日点検します。"},
        {u"NA140618A", u"テスト2株式会社", u"2", u"金堂初層内部塗装工事", 0, 2, 450000, 30000,
         240000, 50000, 10000, u"金堂初層の内壁の塗り直しを行います。",
         u"壁画はブルーシートで保護し、湿度の管理に注意します。"},
    };
    // Forty columns and forty placeholders, bound in the same order.
    const QString sql = QStringLiteral(
        "INSERT INTO project(project_number,status,project_date,project_time,section_1,section_2,"
        "section_3,order_id,order_name,order_tanto,customer_id,customer_name,customer_tanto,"
        "works_id,works_title1,works_title2,works_type1,works_type2,works_notes,Estimate,"
        "After_Estimate,Next_date,Next_Estimate,Total,Tax,Kiki,Material,works,contract,Keihi,"
        "Yosan_Kiki,Yosan_Material,Yosan_Works,Yosan_Contract,Yosan_Keihi,notes_1,notes_2,notes_3,"
        "notes_4,notes_5) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
        "?,?,?,?,?,?,?)");
    // Both projects get this fixed date as project_date and Next_date, unlike the reports, which
    // use today.
    const QString date = QStringLiteral("2014/06/17");
    const QString e;
    // The company name goes to both order_name and customer_name, section_3 is 4 for both, and
    // Tax, Kiki, Material, works, contract, Keihi and Yosan_Kiki are 0; material, works, contract
    // and keihi fill the Yosan_ columns. Example: the first project has Total 350000 and
    // Yosan_Works 150000.
    for (const Project& p : projects) {
        db.exec(sql, {utf16(p.number), 0, date, 0, 0, p.section2, 4, p.orderId, utf16(p.company), e,
                         utf16(p.customerId), utf16(p.company), e, e, utf16(p.title), e, e, e, e, e, e, date,
                         e, p.total, 0, 0, 0, 0, 0, 0, 0, p.material, p.works, p.contract,
                         p.keihi, utf16(p.notes1), utf16(p.notes2), e, e, e});
    }
}

// Each sample report item copies kind, name, unit and notes from the order item whose id is
// orderItemId; dialyId ties it to workdialy rows 1 to 4, and job goes to item_number.
void seedReportItems(Database& db, const QString& today)
{
    struct Item {
        int id, dialyId;
        const char16_t *tanto, *job;
        int sortNo, orderItemId;
    };
    static const Item items[] = {
        {0, 1, u"001", u"NA140617A", 1, 1},   {1, 1, u"001", u"NA140617A", 2, 2},
        {2, 1, u"001", u"NA140617A", 1, 3},   {3, 1, u"001", u"NA140617A", 2, 4},
        {4, 1, u"001", u"NA140617A", 1, 5},   {5, 1, u"001", u"NA140617A", 2, 6},
        {6, 2, u"001", u"NA140617A", 1, 2},   {7, 2, u"001", u"NA140617A", 1, 4},
        {8, 2, u"001", u"NA140617A", 1, 5},   {9, 3, u"002", u"NA140618A", 1, 11},
        {10, 3, u"002", u"NA140618A", 1, 18}, {11, 3, u"002", u"NA140618A", 1, 21},
        {12, 4, u"002", u"NA140618A", 1, 12}, {13, 4, u"002", u"NA140618A", 2, 11},
        {14, 4, u"002", u"NA140618A", 1, 19}, {15, 4, u"002", u"NA140618A", 2, 18},
        {16, 4, u"002", u"NA140618A", 1, 21},
    };
    const QString sql = QStringLiteral(
        "INSERT INTO dialy_item(dialy_item_id,dialy_id,item_tanto,item_work_date,item_kind,"
        "item_sort_no,item_number,item_name,item_ci,item_adv,item_nmany,item_ntanka,item_gmany,"
        "item_gtanka,item_ttanka,item_notes) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const Item& it : items) {
        // kOrderItems is in id order from 1, so id n sits at index n - 1; the ids used here run
        // from 1 to 21. Example: orderItemId 11 gives item_ntanka 36000 and item_gtanka 30000, the
        // two prices of that order item swapped.
        const OrderItem& src = kOrderItems[it.orderItemId - 1];
        // The report item carries the two unit prices the other way round.
        db.exec(sql, {it.id, it.dialyId, utf16(it.tanto), today, src.kind, it.sortNo, utf16(it.job),
                         utf16(src.name), utf16(src.unit), 0, 1, src.quoted, 1, src.cost, 0,
                         utf16(src.notes)});
    }
}

// Two contact persons, for order ids "1" and "2", with explicit person ids 0 and 1.
void seedOrderPersons(Database& db)
{
    const QString sql = QStringLiteral(
        "INSERT INTO order_person(person_id,order_id,person_name,person_keitai) VALUES(?,?,?,?)");
    db.exec(sql, {0, QStringLiteral("1"), utf16(u"見本太郎"), QStringLiteral("090-9999-9999")});
    db.exec(sql, {1, QStringLiteral("2"), utf16(u"見本次郎"), QStringLiteral("090-9999-9999")});
}

// Customer ids 1 and 2 match the customer_id texts bound into the sample projects; phone, fax, web
// address and mail are the same constants for both, and customer_kind is 0.
void seedCustomers(Database& db)
{
    struct Customer {
        int id;
        const char16_t *name, *furigana, *zip, *area, *city, *locate, *building, *seikyu, *pay,
            *cycle, *notes;
    };
    static const Customer customers[] = {
        {1, u"テスト1株式会社", u"テスト1カブシキガイシャ", u"5400001", u"大阪府", u"大阪市中央区",
         u"城見1丁目2番3号", u"見本ビル5階", u"月末", u"翌月末支払", u"毎月",
         u"テスト1株式会社の備考"},
        {2, u"テスト2株式会社", u"テスト2カブシキガイシャ", u"6300211", u"奈良県", u"生駒市",
         u"見本町4丁目5番6号", u"", u"20日", u"20日締、翌月末支払", u"毎月20日",
         u"テスト2株式会社の備考"},
    };
    const QString sql = QStringLiteral(
        "INSERT INTO customer(customer_id,customer_name,customer_furigana,customer_zipcode,"
        "customer_area,customer_city,customer_locate,customer_building,customer_tel,customer_fax,"
        "customer_regist,customer_update,customer_kind,customer_url,customer_mail,"
        "customer_seikyu_date,customer_pay_date,customer_pay_cycle,customer_notes) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // A fixed date for both customer_regist and customer_update.
    const QString date = QStringLiteral("2014/06/16");
    for (const Customer& c : customers) {
        db.exec(sql, {c.id, utf16(c.name), utf16(c.furigana), utf16(c.zip), utf16(c.area), utf16(c.city),
                         utf16(c.locate), utf16(c.building), QStringLiteral("06-6666-7777"),
                         QStringLiteral("06-6666-7778"), date, date, 0,
                         QStringLiteral("https://www.example.jp/"),
                         QStringLiteral("info@example.jp"), utf16(c.seikyu), utf16(c.pay), utf16(c.cycle),
                         utf16(c.notes)});
    }
}

// Five setting kinds, each stored with an empty text.
void seedTextConf(Database& db)
{
    for (const char* sql : {
             "insert into text_conf values ('PassWord','');",
             "insert into text_conf values ('Title','');",
             "insert into text_conf values ('Time_Rule','');",
             "insert into text_conf values ('Dialy_List1','');",
             "insert into text_conf values ('Dialy_List2','');",
         }) {
        db.exec(QString::fromUtf8(sql));
    }
}

}  // namespace

// Only seven of the twelve tables are required. A file lacking any of them is refused with an
// AppError listing the missing names joined by ", "; names are compared in lower case, so a table
// named "Workdialy" counts as present.
void checkProgramTables(Database& db)
{
    static const char* const needed[] = {"user_list", "workdialy", "order_item", "project",
                                         "customer",  "text_conf", "holiday"};
    // One look at the schema: this runs at every start.
    const QueryResult tables = db.query(QStringLiteral("select name from sqlite_master where type='table';"));
    QSet<QString> present;
    for (int r = 0; r < tables.size(); ++r)
        present.insert(tables.value(r, 0).toLower());  // the engine ignores case in names
    QStringList missing;
    for (const char* table : needed) {
        if (!present.contains(QString::fromLatin1(table)))
            missing << QString::fromLatin1(table);
    }
    if (!missing.isEmpty()) {
        throw AppError(QStringLiteral("このファイルは作業日報のデータベースではありません（表 %1 がありません）。"
                                      "データベースの接続先を確認してください。")
                           .arg(missing.join(QStringLiteral(", "))));
    }
}

// Each CREATE TABLE is followed by its table's sample rows, if it has any. A failure partway
// leaves the tables and rows made so far; open then closes the connection and rethrows.
void Database::createSchema()
{
    // Computed once, so every seeded row gets the same date even across midnight; the yyyy/MM/dd
    // form matches the form of the holiday dates.
    const QString today = currentClock().today().toString(QStringLiteral("yyyy/MM/dd"));
    // No enclosing transaction: each statement stands alone, as the office program expects.
    for (const TableDefinition& table : schemaTables()) {
        exec(QString::fromUtf16(table.createSql));
        const QString name = QString::fromUtf16(table.name);
        if (name == u"user_list")
            seedUsers(*this);
        else if (name == u"workdialy")
            seedWorkdialy(*this, today);
        else if (name == u"order_item")
            seedOrderItems(*this, today);
        else if (name == u"project")
            seedProjects(*this);
        else if (name == u"dialy_item")
            seedReportItems(*this, today);
        else if (name == u"order_person")
            seedOrderPersons(*this);
        else if (name == u"customer")
            seedCustomers(*this);
        else if (name == u"text_conf")
            seedTextConf(*this);
    }
}

}  // namespace daylo
