#pragma once
// A throwaway PostgreSQL server for one test: a data folder copied from one made once per
// process by initdb (as the postgres user when run as root, since initdb refuses root),
// listening only on a Unix socket in its own folder, stopped by its pid at the end.

#include <QString>
#include <QTemporaryDir>

namespace daylo::test {

class PgServer {
public:
    PgServer();
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // Empty when the server runs, else why it cannot.
    const QString& whyNot() const { return whyNot_; }
    // A connection string for `user` (the superuser "postgres" by default).
    QString conninfo(const QString& user = QStringLiteral("postgres")) const;
    bool start();
    // Stops the server at once (as when it is lost), waiting for its process to end.
    void stop();
    bool running() const { return pid_ > 0; }

private:
    QString run(const QStringList& command) const;
    QTemporaryDir dir_;
    QString data_;
    qint64 pid_ = 0;
    QString whyNot_;
};

}  // namespace daylo::test
