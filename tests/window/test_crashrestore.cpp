// A crash costs no half-entered work: a window killed mid-entry is started again and finds
// the worker, date, fields and notes, saying so. After a logout or a normal close nothing is
// restored, and a draft older than the idle time is not either.

#include "windowfixture.h"

#include "entry/entrydraft.h"
#include "core/paths.h"

#include <QProcess>

using namespace daylo;

namespace {

class CrashRestore : public daylo::test::WindowTest {
protected:
    // Runs the driver to its end; its "key=value" lines.
    QHash<QString, QString> show()
    {
        QProcess child;
        child.start(QStringLiteral(DRAFT_DRIVER_PATH), {sharedRoot(), QStringLiteral("show")});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        QHash<QString, QString> out;
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                out.insert(line.left(equals), line.mid(equals + 1));
        }
        return out;
    }
    QString sharedRoot() const { return root() + QStringLiteral("/shared"); }
};

TEST_F(CrashRestore, AKilledWindowRestoresTheEntryALogoutOrACloseLeavesNothing)
{
    writeConnectionFile(dbPath);
    struct Case {
        const char* then;  // after the entry
        bool killed, restored;
    } cases[] = {{"wait", true, true}, {"logout", true, false}, {"close", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        QProcess child;
        child.start(QStringLiteral(DRAFT_DRIVER_PATH),
                    {sharedRoot(), QStringLiteral("enter"), QString::fromLatin1(c.then)});
        ASSERT_TRUE(child.waitForStarted());
        const QString last = c.then == QStringLiteral("logout") ? QStringLiteral("logged out") : QStringLiteral("entered");
        QByteArray said;
        ASSERT_TRUE(daylo::test::waitUntil([&] {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
            return said.contains(last.toUtf8()) || child.state() == QProcess::NotRunning;
        }));
        if (c.killed) {
            if (c.restored) {
                // Mid-entry: the notes are on the tablet before the kill.
                ASSERT_TRUE(daylo::test::waitUntil(
                    [&] { return daylo::test::readFile(entryDraftPath(dataFolder)).contains("%E4%BA%8C%E8%A1%8C%E7%9B%AE"); }));
            }
            child.kill();  // SIGKILL: nothing of the program runs after it
        }
        ASSERT_TRUE(child.waitForFinished(60000));
        const QHash<QString, QString> restored = show();
        if (c.restored) {
            EXPECT_EQ(restored.value("worker"), "001");
            EXPECT_EQ(restored.value("date"), "2015-05-06");
            EXPECT_EQ(restored.value("kind"), "施工");
            EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(restored.value("notes").toLatin1())),
                      "途中のメモ\n二行目");
            EXPECT_EQ(restored.value("notice"), "前回終了時の入力を復元しました");
        } else {
            EXPECT_EQ(restored.value("worker"), "");
            EXPECT_EQ(restored.value("kind"), "");
            EXPECT_EQ(restored.value("notes"), "");
            EXPECT_EQ(restored.value("notice"), "");
        }
        // Restored once: the next start begins clean again.
        daylo::removeDraft(entryDraftPath(dataFolder));
    }
}

// Only what a worker could still be busy with: a draft older than the idle time is dropped.
TEST_F(CrashRestore, ADraftOlderThanTheIdleTimeIsDropped)
{
    writeConnectionFile(dbPath);
    for (const int age : {119, 121}) {
        SCOPED_TRACE(age);
        EntryDraft draft;
        draft.workerId = QStringLiteral("002");
        draft.reportDate = clock_.today().addDays(-1);
        draft.notes = QStringLiteral("メモ");
        draft.savedAt = clock_.now().addSecs(-age);
        ASSERT_TRUE(writeDraft(entryDraftPath(dataFolder), draft));
        start();
        const bool restored = age <= 120;
        EXPECT_EQ(window->session().worker().id, restored ? "002" : "");
        EXPECT_EQ(find<QPlainTextEdit>("notesEdit")->toPlainText(), restored ? "メモ" : "");
        EXPECT_EQ(window->session().reportDate(), restored ? draft.reportDate : clock_.today());
        EXPECT_EQ(QFile::exists(entryDraftPath(dataFolder)), restored);
        closeWindow();
        daylo::removeDraft(entryDraftPath(dataFolder));
    }
}

}  // namespace
