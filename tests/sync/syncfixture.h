#pragma once
// A site's file, a throwaway server with the central schema, and the sync run as the office's
// machine runs it: the daylo-db program in a process of its own.

#include "pgserver.h"
#include "sync/pg.h"
#include "testutil.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace daylo::test {

struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
    QByteArray outBytes;
};

class SyncTest : public TempEnvironment {
protected:
    void SetUp() override;
    // daylo-db with the arguments; `env` adds to the environment.
    ToolRun db(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment()) const;
    // A sync of `file` as the superuser for `site`, with this test's state folder.
    ToolRun syncFile(const QString& file, const QString& site = QStringLiteral("north"), const QStringList& more = {},
             const QProcessEnvironment& env = QProcessEnvironment()) const;
    QStringList syncArgs(const QString& file, const QString& site, const QStringList& more = {}) const;
    // A new site file with the office's tables and no sample reports.
    QString siteFile(const QString& name) const;
    // Central rows as "dialy_id|notes|gone" (gone: "gone" or ""), ordered.
    QStringList centralReports(const QString& site = QStringLiteral("north"));
    // The file's reports as "dialy_id|notes|", ordered: what the centre must show as not gone.
    QStringList fileReports(const QString& file) const;
    QStringList liveCentral(const QString& site = QStringLiteral("north"));
    sync::PgConnection& central();

    std::unique_ptr<PgServer> server_;
    std::unique_ptr<sync::PgConnection> central_;
    QString state_;
};

}  // namespace daylo::test
