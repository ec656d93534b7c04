/*
 * Prepares a fresh database for each foreman test: SetUp rewrites its Title and Time_Rule
 * settings, empties the report table and refills the user list. After that, the helpers read and
 * write the file through plain connections to dbPath_ rather than through db_.
 * FreshDatabase::SetUp has to run first, since every later statement works on the file it creates.
 * officeRow and exec play the office's own edits, which the code under test must notice, and rows
 * and topId read back what was stored.
 */
#pragma once
// A shared file as the office keeps it for the foreman's tests: workers in two departments
// with their own rates, the usual options, and no report rows until a test adds them.

#include "entry/registration.h"
#include "store/settings.h"
#include "testutil.h"

#include <QCoreApplication>

namespace daylo::test {

// SetUp pastes these texts into a quoted SQL literal, so they must hold no single quote; the crew
// tests append further [key]=value lines after them.
inline const char* kForemanTitle =
    "[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n"
    "[CLUB1]=工事部\r\n[CLUB2]=設計部\r\n[Base_Wtanka]=1500\r\n[Admin_Opt3]=1\r\n";
inline const char* kForemanTimeRule = "[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=1.2\r\n"
                                      "[S_Day_Avr]=1.35\r\n[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.6\r\n"
                                      "[S_Morning_Avr]=1.35\r\n[Digit]=1\r\n[Round]=0\r\n";

class ForemanFile : public FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        plainExec(dbPath_, QStringLiteral("update text_conf set notes='%1' where kind='Title'")
                               .arg(QString::fromUtf8(kForemanTitle)));
        plainExec(dbPath_, QStringLiteral("update text_conf set notes='%1' where kind='Time_Rule'")
                               .arg(QString::fromUtf8(kForemanTimeRule)));
        // Each user_list insert is positional, and the fifth value is the rate the crew tests read
        // back as w_gtanka, e.g. 1800 for 001 and 1700 for 004.
        plainExec(dbPath_, QStringLiteral(
                               "delete from workdialy; delete from user_list; "
                               "insert into user_list values('001','佐藤','', 0, 1800, 1);"
                               "insert into user_list values('002','Nguyễn Văn An','', 0, 2050, 1);"
                               "insert into user_list values('003','王 伟','', 0, 1650, 1);"
                               "insert into user_list values('004','鈴木','', 0, 1700, 2);"
                               "insert into user_list values('010','班長 田中','', 0, 2500, 1);"));
    }

public:
    Database& db() { return db_; }
    // Runs on its own plain connection, so the statement is not part of any transaction open on
    // db_.
    void exec(const QString& sql) { plainExec(dbPath_, sql); }
    // A report row keyed by the office, with a plain connection.
    void officeRow(const QString& user, const QString& date, const QString& start, const QString& end,
                   const QString& content = QStringLiteral("養生"))
    {
        // The new id is one above the current largest, or 1 on an empty table, so deleting the top
        // row and then adding one reuses its id. The rates and zero times are fixed, whatever the
        // user.
        plainExec(dbPath_, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,"
                                          "wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,"
                                          "z_tanka,n_tanka,m_tanka,notes) values((select coalesce(max(dialy_id),0)+1 "
                                          "from workdialy),'%1','%2','%3','%4','J1','施工','%5',1800,0,'0:00','0:00',"
                                          "'0:00','0:00','0:00',0,1800,2250,2700,2160,'')")
                               .arg(user, date, start, end, content));
    }

    qint64 topId() { return plainQuery(dbPath_, QStringLiteral("select max(dialy_id) from workdialy")).value(0).toLongLong(); }
    // Each result row comes back as one string with its columns joined by '|', as the tests'
    // expectations and the split in startAgain show.
    QStringList rows(const QString& sql) { return plainQuery(dbPath_, sql); }
};

}  // namespace daylo::test
