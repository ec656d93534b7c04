// The window registering and deleting entries while a busy office program writes the same
// file and holds its write lock up to two seconds at a time.

#include "windowfixture.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace daylo;
using daylo::test::plainQuery;

namespace {

class SharedFile : public daylo::test::WindowTest {};

TEST_F(SharedFile, EntriesLandOnceOrAreRefusedWithTheFieldsKept)
{
    writeConnectionFile(dbPath);
    start();
    loginRow(4);  // 003: no entries of its own today

    QProcess office;
    // The office process writes to the same file for 12 seconds with seed 5, the same span the
    // loop below runs for.
    office.start(QStringLiteral(DAYLO_DB_PATH), {"office", "--seconds", "12", "--seed", "5", dbPath});
    ASSERT_TRUE(office.waitForStarted());

    QStringList landed, refused, deleted;
    QElapsedTimer all;
    all.start();
    qint64 longest = 0;
    // Stops after 12 seconds or 200 tries, whichever comes first.
    for (int i = 0; all.elapsed() < 12000 && i < 200; ++i) {
        const QString content = QStringLiteral("並行作業%1").arg(i);
        find<QLineEdit>("jobEdit")->setText("NA140617A");
        find<QLineEdit>("kindEdit")->setText(QStringLiteral("施工"));
        find<QLineEdit>("contentEdit")->setText(content);
        // Five minutes each, one after the other: no entry overlaps another.
        const int start = i * 5, end = start + 5;
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
        // Minutes count from 0:00. For i = 13, start is 65 and end is 70, selected as 1:05 to
        // 1:10. The last possible try, i = 199, runs from 16:35 to 16:40.
        find<TimeSelector>("startHour")->selectText(QString::number(start / 60));
        find<TimeSelector>("startMinute")->selectText(two(start % 60));
        find<TimeSelector>("endHour")->selectText(QString::number(end / 60));
        find<TimeSelector>("endMinute")->selectText(two(end % 60));
        // Cleared so that any message read below comes from this click alone.
        dialogs->clear();
        QElapsedTimer one;
        one.start();
        click(find<GradientButton>("registerButton"));
        // The longest single register, which includes any wait on the office's write lock.
        longest = qMax(longest, one.elapsed());
        // No dialog means the entry was stored; any dialog counts as a refusal.
        if (dialogs->messages().isEmpty()) {
            landed << content;
        } else {
            refused << content;
            EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), content);  // nothing typed is lost
            EXPECT_EQ(dialogs->messages().front().instruction, "エラー");
        }
        // On every third try (i = 2, 5, 8, ...), the newest landed entry is deleted, provided one
        // exists.
        if (i % 3 == 2 && !landed.isEmpty()) {
            // Delete the entry registered last, from the day list.
            TextGrid* list = find<TextGrid>("dialygrid");
            for (int r = 1; r < list->rowCount(); ++r) {
                if (list->cell(4, r) == landed.last()) {
                    dialogs->clear();
                    // Confirms the delete question. Exactly one message then counts as a deletion;
                    // otherwise the entry stays in landed.
                    dialogs->queueAnswer(mrOK);
                    doubleClickRow(list, r);
                    if (dialogs->messages().size() == 1)
                        deleted << landed.takeLast();
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(office.waitForFinished(30000));
    const QString officeReport = QString::fromUtf8(office.readAllStandardOutput()).trimmed();

    EXPECT_EQ(plainQuery(dbPath, "pragma integrity_check"), QStringList({"ok"}));
    // Each landed entry must be in the file exactly once, and each deleted or refused one not at
    // all, so nothing was doubled or half-written.
    for (const QString& c : landed)
        EXPECT_EQ(plainQuery(dbPath, "select count(*) from workdialy where wdata3='" + c + "'"),
                  QStringList({"1"})) << c.toStdString();
    for (const QString& c : deleted + refused)
        EXPECT_EQ(plainQuery(dbPath, "select count(*) from workdialy where wdata3='" + c + "'"),
                  QStringList({"0"})) << c.toStdString();
    // At least one register must have succeeded, or the checks above would pass with nothing
    // tested.
    EXPECT_GT(landed.size() + deleted.size(), 0);
    // A summary line for the log, ending with the office program's own report.
    std::printf("shared file: %lld tried, %lld landed, %lld deleted again, %lld refused; "
                "longest wait %lld ms; %s\n",
                static_cast<long long>(landed.size() + deleted.size() + refused.size()),
                static_cast<long long>(landed.size() + deleted.size()),
                static_cast<long long>(deleted.size()), static_cast<long long>(refused.size()),
                static_cast<long long>(longest), qPrintable(officeReport));
}

}  // namespace
