/*
 * Checks the schema a new database file receives: the encoding and page size, then the twelve
 * tables in creation order with their columns, types, keys and defaults. It also checks the sample
 * rows seeded into them, and what happens when the schema is created twice, a file is opened
 * again, or a table name differs in case. The tests work through the fixture's db_ and read
 * results back from dbPath_ with plainQuery. plainQuery returns each row as its columns joined by
 * "|".
 */
#include "store/database.h"
#include "store/schema.h"
#include "testutil.h"

using namespace daylo;
using daylo::test::plainQuery;

namespace {

class Schema : public daylo::test::FreshDatabase {
protected:
    // "name type pk dflt" of every column, as the engine reports them.
    QStringList columns(const QString& table)
    {
        QStringList out;
        // pk is 0 for a column outside the primary key and its position inside the key otherwise
        // (1, 2, 3 for dialy_notes). ifnull makes a missing default empty text, so every row keeps
        // four fields.
        for (const QString& row :
             plainQuery(dbPath_, QStringLiteral("select name, type, pk, ifnull(dflt_value,'') from "
                                                "pragma_table_info('%1')")
                                     .arg(table))) {
            out.append(row);
        }
        return out;
    }
};

TEST_F(Schema, NewFileIsUtf16WithFourKilobytePages)
{
    // A new file must be UTF-16 little-endian, use 4096-byte pages and pass the integrity check.
    EXPECT_EQ(plainQuery(dbPath_, "pragma encoding"), QStringList({"UTF-16le"}));
    EXPECT_EQ(plainQuery(dbPath_, "pragma page_size"), QStringList({"4096"}));
    EXPECT_EQ(plainQuery(dbPath_, "pragma integrity_check"), QStringList({"ok"}));
}

TEST_F(Schema, EveryTableHasItsRowCount)
{
    const struct {
        const char* table;
        int rows;
    } expected[] = {
        {"user_list", 4}, {"dialy_notes", 0}, {"workdialy", 5}, {"order_item", 22},
        {"project", 2},   {"dialy_item", 17}, {"parts", 0},     {"order_person", 2},
        {"Equipment", 0}, {"customer", 2},    {"text_conf", 5}, {"holiday", 0},
    };
    QStringList names;
    for (const auto& e : expected) {
        names.append(QString::fromLatin1(e.table));
        // count(*) comes back as one row holding the number as text.
        EXPECT_EQ(plainQuery(dbPath_, QStringLiteral("select count(*) from \"%1\"").arg(e.table)),
                  QStringList({QString::number(e.rows)}))
            << e.table;
    }
    QStringList created;
    for (const TableDefinition& t : schemaTables())
        created.append(QString::fromUtf16(t.name));
    EXPECT_EQ(created, names);  // the order of creation
    // Tables named sqlite_ belong to the engine and are left out, so only the twelve listed tables
    // may exist.
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from sqlite_master where type='table' and "
                                  "name not like 'sqlite_%'"),
              QStringList({"12"}));
}

TEST_F(Schema, ColumnsAndTypesOfTheTablesTheProgramUses)
{
    EXPECT_EQ(columns("user_list"),
              QStringList({"user_id|VARCHAR(10)|1|", "user_name|VARCHAR(20)|0|",
                           "computer_name|varchar(40)|0|", "w_ntanka|INTEGER|0|",
                           "w_gtanka|INTEGER|0|", "office|INTEGER|0|"}));
    // Columns declared without a type show an empty type; here they are the dates and times with a
    // CURRENT_DATE or CURRENT_TIME default.
    EXPECT_EQ(columns("workdialy"),
              QStringList({"dialy_id|INTEGER|1|",         "user_id|varchar(10)|0|",
                           "work_date||0|CURRENT_DATE",   "starttime||0|CURRENT_TIME",
                           "endtime||0|CURRENT_TIME",     "wdata1|varchar(10)|0|",
                           "wdata2|varchar(40)|0|",       "wdata3|varchar(80)|0|",
                           "w_tanka|INTEGER|0|",          "rtime|numeric|0|",
                           "atime||0|CURRENT_TIME",       "ztime||0|CURRENT_TIME",
                           "ntime||0|CURRENT_TIME",       "mtime||0|CURRENT_TIME",
                           "ktime||0|CURRENT_TIME",       "daykind|INTEGER|0|",
                           "r_tanka|INTEGER|0|",          "z_tanka|INTEGER|0|",
                           "n_tanka|INTEGER|0|",          "m_tanka|INTEGER|0|",
                           "notes|TEXT|0|"}));
    EXPECT_EQ(columns("order_item"),
              QStringList({"id|INTEGER|1|", "order_id|varchar(10)|0|", "tanto|varchar(10)|0|",
                           "work_date||0|CURRENT_DATE", "kind|INTEGER|0|", "sort_no|INTEGER|0|",
                           "item_kind|varchar(40)|0|", "item_name|varchar(80)|0|",
                           "item_ci|varchar(6)|0|", "item_adv|numeric|0|",
                           "item_nmany|numeric|0|", "item_ntanka|numeric|0|",
                           "item_gmany|numeric|0|", "item_gtanka|numeric|0|",
                           "item_ttanka|numeric|0|", "notes|varchar(80)|0|"}));
    EXPECT_EQ(columns("text_conf"), QStringList({"kind|VARCHAR(20)|1|", "notes|TEXT|0|"}));
    // holiday's key is a typeless date column that defaults to CURRENT_DATE.
    EXPECT_EQ(columns("holiday"),
              QStringList({"holiday_date||1|CURRENT_DATE", "holiday_id|INTEGER|0|",
                           "holiday_notes|varchar(200)|0|"}));
    // dialy_notes has a three-column primary key: user_id, notes_date and notes_kind, in that
    // order.
    EXPECT_EQ(columns("dialy_notes"),
              QStringList({"user_id|varchar(10)|1|", "notes_date||2|CURRENT_DATE",
                           "notes_kind|INTEGER|3|", "notes|TEXT|0|"}));
    EXPECT_EQ(columns("order_person"),
              QStringList({"person_id|INTEGER|1|", "order_id|varchar(10)|0|",
                           "person_name|varchar(20)|0|", "person_keitai|varchar(20)|0|"}));
}

TEST_F(Schema, ColumnCountsOfTheOtherTables)
{
    const struct {
        const char* table;
        int columns;
        const char* first;
        const char* last;
    } expected[] = {
        {"project", 40, "project_number|varchar(10)|1|", "notes_5|varchar(500)|0|"},
        {"dialy_item", 16, "dialy_item_id|INTEGER|1|", "item_notes|varchar|0|"},
        {"parts", 18, "parts_no|varchar(10)|1|", "parts_notes|varchar(200)|0|"},
        {"Equipment", 13, "Equipment_id|varchar(10)|1|", "equipment_user|varchar(20)|0|"},
        {"customer", 19, "customer_id|INTEGER|1|", "customer_notes|varchar(100)|0|"},
    };
    for (const auto& e : expected) {
        const QStringList cols = columns(e.table);
        // ASSERT stops the case when the count is wrong, before front() and back() are read.
        ASSERT_EQ(cols.size(), e.columns) << e.table;
        EXPECT_EQ(cols.front(), e.first);
        EXPECT_EQ(cols.back(), e.last);
    }
    // contains() compares whole rows, so these also fix the type and default of columns between
    // the first and the last.
    EXPECT_TRUE(columns("project").contains("Next_date||0|CURRENT_DATE"));
    EXPECT_TRUE(columns("project").contains("works_title1|varchar(80)|0|"));
    EXPECT_TRUE(columns("customer").contains("customer_regist||0|CURRENT_DATE"));
}

TEST_F(Schema, SampleRowsKeepTextsAndNumbersApart)
{
    // user_id stays the text "000" with its leading zeros, while w_gtanka is an integer.
    EXPECT_EQ(plainQuery(dbPath_, "select user_id, typeof(user_id), w_gtanka, typeof(w_gtanka) "
                                  "from user_list order by user_id limit 1"),
              QStringList({"000|text|0|integer"}));
    EXPECT_EQ(plainQuery(dbPath_, "select user_name from user_list order by user_id"),
              QStringList({"管理者", "作業員1", "作業員2", "作業員3"}));
    // All five text_conf rows start with empty notes.
    EXPECT_EQ(plainQuery(dbPath_, "select kind, notes from text_conf order by rowid"),
              QStringList({"PassWord|", "Title|", "Time_Rule|", "Dialy_List1|", "Dialy_List2|"}));
}

TEST_F(Schema, ReportSampleRowsCarryTheCreationDate)
{
    const QStringList rows = plainQuery(
        dbPath_,
        "select dialy_id, user_id, work_date, starttime, endtime, wdata1, wdata2, wdata3, "
        "w_tanka, rtime, atime, ztime, ntime, mtime, ktime, daykind, r_tanka, z_tanka, n_tanka, "
        "m_tanka from workdialy order by dialy_id");
    // Five sample reports by three users on one day. Times of day have two-digit hours, while the
    // durations atime to ktime do not.
    EXPECT_EQ(rows, QStringList({
                        "0|000|2015/05/07|09:30:00|17:30:00|NA140617A|打合|現在は管理者モードです。|"
                        "15000|6300000|7:00:00|0:00:00|0:00:00|0:00:00|1:00:00|0|15000|22500|22500|18000",
                        "1|001|2015/05/07|09:30:00|12:00:00|NA140617A|打合|現場視察|15000|1807500|"
                        "2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|15000|22500|22500|18000",
                        "2|001|2015/05/07|13:00:00|18:00:00|NA140617A|施工|本堂補修|15000|3607500|"
                        "4:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|15000|22500|22500|18000",
                        "3|002|2015/05/07|09:00:00|12:00:00|NA140618A|施工費|ブルーシート付け替え|"
                        "1200|216000|3:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1200|1800|1800|1440",
                        "4|002|2015/05/07|13:00:00|18:00:00|NA140618A|施工費|塗り壁補修作業|1200|"
                        "288600|4:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1200|1800|1800|1440",
                    }));
    // rtime, declared numeric, and w_tanka both hold integers.
    EXPECT_EQ(plainQuery(dbPath_, "select typeof(rtime), typeof(w_tanka) from workdialy limit 1"),
              QStringList({"integer|integer"}));
}

TEST_F(Schema, JobsItemsAndCustomersAsSampled)
{
    EXPECT_EQ(plainQuery(dbPath_, "select project_number, status, order_name, works_title1, "
                                  "customer_id, Total, Yosan_Works from project order by 1"),
              QStringList({"NA140617A|0|テスト1株式会社|五重塔補修工事|1|350000|150000",
                           "NA140618A|0|テスト2株式会社|金堂初層内部塗装工事|2|450000|240000"}));
    // Items 13 to 16 show an empty order_id field.
    EXPECT_EQ(plainQuery(dbPath_, "select id, order_id, kind, item_kind, item_name from order_item "
                                  "where kind=1 order by id"),
              QStringList({"7|1|1|打合|得意先別に作業費を登録できます。", "8|1|1|打合|現場視察",
                           "9|1|1|施工|本堂補修",
                           "13||1|打合|作業前の安全確認打合せ（共通作業の見本）",
                           "14||1|打合|現場視察", "15||1|施工費|ブルーシート付け替え",
                           "16||1|施工費|塗り壁補修作業"}));
    // Report items copy an item with the two unit prices swapped.
    EXPECT_EQ(plainQuery(dbPath_, "select dialy_id, item_name, item_ntanka, item_gtanka from "
                                  "dialy_item where dialy_item_id in (9, 16) order by 1, 2"),
              QStringList({"3|塗り壁用粘土|36000|30000", "4|電車賃　京都－奈良|640|640"}));
    EXPECT_EQ(plainQuery(dbPath_, "select customer_id, customer_name, customer_seikyu_date, "
                                  "customer_pay_cycle from customer order by 1"),
              QStringList({"1|テスト1株式会社|月末|毎月", "2|テスト2株式会社|20日|毎月20日"}));
    EXPECT_EQ(plainQuery(dbPath_, "select * from order_person order by 1"),
              QStringList({"0|1|見本太郎|090-9999-9999", "1|2|見本次郎|090-9999-9999"}));
}

TEST_F(Schema, CreatingTwiceFailsAtTheFirstTable)
{
    // createSchema on a file that already has the tables throws at user_list, the first table,
    // with an engine message naming it.
    try {
        db_.createSchema();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.engineMessage().contains("user_list")) << e.engineMessage().toStdString();
    }
    // The failed call leaves user_list's four sample rows in place.
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from user_list"), QStringList({"4"}));
}

TEST_F(Schema, OpeningAnExistingFileLeavesItsRowsAlone)
{
    // A row is removed behind the program's back, so an open that seeded the tables again would
    // bring the count back to four.
    daylo::test::plainExec(dbPath_, "delete from user_list where user_id='003'");
    Database again;
    // open on an existing file returns the kOpenSucceeded text.
    EXPECT_EQ(again.open(dbPath_), QString::fromUtf16(kOpenSucceeded));
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from user_list"), QStringList({"3"}));
    EXPECT_TRUE(again.isOpen());  // kept for the first query: the schema is read once
}

}  // namespace

namespace {

TEST_F(Schema, TableNamesAreCheckedWithoutRegardToCaseAsTheEngineDoes)
{
    // Each rename goes through a temporary name because the engine treats names that differ only
    // in case as the same table; the tables end up as Holiday and USER_LIST.
    db_.exec("alter table holiday rename to Holiday_tmp");
    db_.exec("alter table Holiday_tmp rename to Holiday");
    db_.exec("alter table user_list rename to User_tmp");
    db_.exec("alter table User_tmp rename to USER_LIST");
    // checkProgramTables must accept the tables under their changed case.
    EXPECT_NO_THROW(checkProgramTables(db_));
    db_.exec("drop table USER_LIST");
    // With user_list dropped, the check throws an AppError whose message names the missing table.
    try {
        checkProgramTables(db_);
        ADD_FAILURE() << "a file without user_list was accepted";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains("user_list")) << e.message().toStdString();
    }
}

}  // namespace
