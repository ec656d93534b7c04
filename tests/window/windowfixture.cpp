/*
 * Implements the window test fixture. SetUp makes a temporary data folder and a database whose
 * title and time-rule options are fixed, and start builds a fresh tablet, worker turn and main
 * window over them, shows the window and waits until its pages exist. The helpers drive the real
 * widgets with synthetic mouse and key events, turning the Qt event loop through waitFor, and read
 * the database back with plain queries. TearDown destroys the window, then the turn, then the
 * tablet, which is the reverse of the order makeWindow builds them in, and resets the program-wide
 * language for the next test.
 */
#include "windowfixture.h"

#include "store/connectionfile.h"
#include "core/language.h"
#include "core/paths.h"
#include "pages/look.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>

#include <sqlite3.h>

namespace daylo::test {

void WindowTest::SetUp()
{
    TempEnvironment::SetUp();
    dataFolder = defaultDataFolder();
    createDataFolders(dataFolder);
    dbPath = path("shared.db3");
    {
        // The scope closes this connection before any tablet of the test opens the same file; the
        // updates below expect the text_conf rows to exist already, because an update that matches
        // no row changes nothing.
        Database maker;
        maker.open(dbPath);
        maker.exec("update text_conf set notes=? where kind='Title'", {QString::fromUtf8(kTitleOptions)});
        maker.exec("update text_conf set notes=? where kind='Time_Rule'", {QString::fromUtf8(kTimeRule)});
    }
    dialogs = std::make_unique<ScriptedDialogs>();
    // This tablet lets a test call onShare before start; makeWindow replaces it, so anything set
    // on it through onShare is lost at start.
    tablet = std::make_unique<Tablet>(dataFolder);
}

void WindowTest::TearDown()
{
    window.reset();
    turn.reset();
    tablet.reset();
    dialogs.reset();
    // The language is the program's, not the window's: the next test starts in Japanese.
    useFontsFor(Language::kSource);
    Language::instance().setCode(Language::kSource);
    TempEnvironment::TearDown();
}

void WindowTest::setTitle(const QString& text)
{
    // Writes to the file directly, outside any tablet connection, so it is meant for use before
    // the window starts.
    plainExec(dbPath, QStringLiteral("update text_conf set notes='%1' where kind='Title'").arg(text));
}


void WindowTest::writeConnectionFile(const QString& database, int inputStyle, int listSource)
{
    // The daylo:: qualification reaches the free function; unqualified, the name would resolve to
    // this member itself.
    daylo::writeConnectionFile(connectionFilePath(dataFolder), database, inputStyle, listSource);
}

MainWindow& WindowTest::makeWindow()
{
    // A tablet starts once, as the program does: each window gets a tablet of its own.
    window.reset();
    turn.reset();
    // A new tablet on every call, so settings made on the previous one, such as a busy timeout
    // from shortBusyWait, do not carry over.
    tablet = std::make_unique<Tablet>(dataFolder);
    turn = std::make_unique<WorkerTurn>(*tablet);
    window = std::make_unique<MainWindow>(*tablet, *turn);
    return *window;
}

void WindowTest::onShare(const std::function<void(Database&)>& work)
{
    // work is captured by copy, so the lambda keeps its own copy however long the tablet's line
    // holds it.
    tablet->line().call([work](Database& db, ShareCall&) { work(db); });
}

void WindowTest::shortBusyWait()
{
    // 20 ms is how long SQLite waits on a lock held by another connection before it reports busy.
    onShare([](Database& db) { sqlite3_busy_timeout(db.handle(), 20); });
}

MainWindow& WindowTest::start()
{
    makeWindow();
    window->resize(1694, 1121);
    window->show();
    // A loaded test machine may take a while to sync a commit: only the tests of a share that
    // stalls wait for the tablet to give up on it (they set the limit they test).
    tablet->line().setLimit(std::chrono::seconds(10));
    // The first frame is painted and what waits for it (the other pages) has run.
    waitFor([this] { return !window->isVisible() || window->findChild<QWidget*>("userPage") != nullptr; });
    return *window;
}

bool WindowTest::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each round handles pending events for at most 20 ms before checking again; a condition
        // that already holds returns at once without processing any event.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void WindowTest::click(QWidget* w)
{
    // The click lands on the widget's centre, in widget coordinates.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

void WindowTest::typeText(QWidget* w, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one key: its two UTF-16 units together.
        const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, n);
        i += n - 1;
        // The key code is 0, so only the event's text carries the character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void WindowTest::doubleClickRow(TextGrid* grid, int row)
{
    // Grid rows count from 1 here, so grid row 1 is model row 0; column 1 is the one hit.
    const QModelIndex index = grid->model()->index(row - 1, 1);
    // Scrolling first keeps the visual rect inside the viewport, where the clicks must land.
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void WindowTest::fillWork(const QString& kind, const QString& content)
{
    auto* report = find<ReportPage>("reportPage");
    JobLine job;
    job.number = QStringLiteral("NA140618A");
    job.customer = QStringLiteral("テスト2株式会社");
    job.title = QStringLiteral("金堂初層内部塗装工事");
    job.orderId = QStringLiteral("2");
    report->setJob(job);
    report->setWorkKind(kind);
    report->setWorkContent(content);
}

void WindowTest::startEnd(const QString& sh, const QString& sm, const QString& eh, const QString& em)
{
    find<TimeSelector>("startHour")->selectText(sh);
    find<TimeSelector>("startMinute")->selectText(sm);
    find<TimeSelector>("endHour")->selectText(eh);
    find<TimeSelector>("endMinute")->selectText(em);
}

void WindowTest::loginRow(int row)
{
    find<GradientButton>("loginButton")->click();
    doubleClickRow(find<TextGrid>("userGrid"), row);
}

QStringList WindowTest::wholeTable()
{
    const QStringList columns = dbRows(QStringLiteral("select name from pragma_table_info('workdialy') order by cid"));
    QStringList parts;
    // typeof and hex give each value's storage class and exact bytes, so text "1" and integer 1
    // compare unequal. A NULL becomes "null:", because hex(NULL) is empty.
    for (const QString& c : columns)
        parts << QStringLiteral("typeof(\"%1\")||':'||hex(\"%1\")").arg(c);
    QStringList rows = dbRows(QStringLiteral("select ") + parts.join(QStringLiteral("||'|'||")) +
                              QStringLiteral(" from workdialy"));
    // Sorting makes the comparison independent of the order in which SQLite returns rows.
    rows.sort();
    return rows;
}

QStringList WindowTest::messages() const
{
    QStringList out;
    for (const ShownMessage& m : dialogs->messages())
        out << m.text;
    return out;
}

}  // namespace daylo::test
