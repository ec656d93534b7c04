#include "tablet/shareline.h"

#include "store/reachability.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QPointer>

#include <vector>

namespace daylo {

namespace {
qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Threads left in a stalled share at their line's end, with what they use: they end with the process.
std::vector<QObject*>& leftRunning()
{
    static auto* left = new std::vector<QObject*>;
    return *left;
}
}  // namespace

ShareNotAnswering::ShareNotAnswering(std::shared_ptr<ShareCall> committing)
    : AppError(QCoreApplication::translate("ShareLine", "共有のデータベースが応答しません。")),
      committing_(std::move(committing))
{
}

bool ShareCall::enterCommit()
{
    std::lock_guard lock(mutex_);
    if (abandoned_)
        return false;
    committing_ = true;
    return true;
}

void ShareCall::whenEnded(std::function<void(bool committed)> ended)
{
    std::lock_guard lock(mutex_);
    ended_ = std::move(ended);
}

// What lives on the share's thread: the connection and the last sign of life of its file.
struct ShareLine::Home : QObject {
    Database db;
    QString path;
    std::atomic<qint64> lastAnswer{0};
    Home()
    {
        db.setAnswerHook([this] { lastAnswer = steadyMs(); });
    }
};

ShareLine::ShareLine(QObject* parent) : QObject(parent), thread_(new QThread), home_(new Home)
{
    thread_->setObjectName(QStringLiteral("share"));
    home_->moveToThread(thread_);
    connect(thread_, &QThread::finished, home_, &QObject::deleteLater);
    thread_->start();
}

ShareLine::~ShareLine()
{
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(kStopWaitMs))) {
        delete thread_;  // the home went with the thread's end
        return;
    }
    // A file operation that stalls cannot be cut short. Whatever it was doing is whole
    // either way (the engine's commit), and the caller kept its own copy of it.
    leftRunning().push_back(thread_);
}

void ShareLine::setDatabasePath(const QString& path)
{
    Home* home = home_;
    QMetaObject::invokeMethod(home, [home, path] { home->path = path; });
}

void ShareLine::post(std::function<void(Database&)> work)
{
    Home* home = home_;
    QMetaObject::invokeMethod(home, [home, work = std::move(work)] {
        try {
            work(home->db);
        } catch (...) {
            // Nobody waits for it: a later call meets the same file and says what is wrong.
        }
    });
}

void ShareLine::start(const std::shared_ptr<ShareCall>& call, std::function<void(Database&, ShareCall&)> run)
{
    if (held_)
        throw ShareNotAnswering();
    held_ = true;
    home_->lastAnswer = steadyMs();
    Home* home = home_;
    QPointer<ShareLine> line(this);
    QMetaObject::invokeMethod(home, [home, call, run = std::move(run), line] {
        bool committed = false;
        try {
            run(home->db, *call);
            committed = true;
        } catch (const DbError& e) {
            // Judged here: the judgement looks at the file's folder, which may stall too.
            if (meansUnreachable(e, home->path.isEmpty() ? home->db.databasePath() : home->path))
                call->error_ = std::make_exception_ptr(ShareOutOfReach(e));
            else
                call->error_ = std::current_exception();
        } catch (...) {
            call->error_ = std::current_exception();
        }
        bool abandoned = false;
        {
            std::lock_guard lock(call->mutex_);
            call->finished_ = true;
            call->committed_ = committed;
            abandoned = call->abandoned_;
        }
        call->done_.notify_all();
        if (!abandoned)
            return;  // the caller clears the hold when it has the answer
        // The caller gave up on it: it hears the end in its own thread's turn.
        // (Through the application: the line may be gone by then.)
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [line, call] {
                if (line)
                    line->ended(call);
            });
        }
    });
}

void ShareLine::wait(const std::shared_ptr<ShareCall>& call, bool pumping)
{
    std::unique_lock lock(call->mutex_);
    for (;;) {
        if (call->done_.wait_for(lock, std::chrono::milliseconds(20), [&] { return call->finished_; }))
            break;
        if (pumping) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
            if (call->finished_)
                break;
        }
        const qint64 silent = steadyMs() - home_->lastAnswer.load();
        if (silent < limitMs_.load())
            continue;
        call->abandoned_ = true;
        throw ShareNotAnswering(call->committing_ ? call : nullptr);
    }
    held_ = false;
    if (call->error_)
        std::rethrow_exception(call->error_);
}

void ShareLine::ended(const std::shared_ptr<ShareCall>& call)
{
    held_ = false;
    std::function<void(bool)> ended;
    bool committed = false;
    {
        std::lock_guard lock(call->mutex_);
        ended = std::move(call->ended_);
        committed = call->committed_;
    }
    if (ended)
        ended(committed);
    emit freed();
}

}  // namespace daylo
