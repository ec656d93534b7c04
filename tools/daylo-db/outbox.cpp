#include "outbox.h"

#include "core/paths.h"
#include "entry/localstore.h"
#include "entry/outboxsender.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace daylo {

namespace {

void print(FILE* out, const QString& text)
{
    std::fprintf(out, "%s\n", text.toUtf8().constData());
}

QString describe(LocalStore& store, const LocalStore::Action& action)
{
    const bool insert = action.kind == LocalStore::Kind::Insert;
    const StoredRow row = insert ? store.unsentRow(action.number) : store.queuedRow(action.number);
    QStringList values;
    for (const char* column : {"user_id", "work_date", "starttime", "endtime", "wdata1", "wdata2", "wdata3"}) {
        const QVariant v = row.values.value(row.columns.indexOf(QString::fromLatin1(column)));
        values << (v.metaType() == QMetaType::fromType<StoredText>() ? QString::fromUtf8(v.value<StoredText>().bytes)
                                                                      : v.toString());
    }
    QString line = QStringLiteral("%1 %2 %3").arg(action.number).arg(insert ? QStringLiteral("insert") : QStringLiteral("delete"),
                                                                  values.join(u' '));
    if (!insert)
        line += QStringLiteral(" (dialy_id %1)").arg(action.rowKey);
    if (action.takingId)
        line += QStringLiteral(" [being sent: %1]").arg(*action.takingId);
    return line + QStringLiteral(" -> ") + action.databasePath;
}

}  // namespace

int outboxCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data-folder"), QString(), QStringLiteral("DIR")});
    if (!parser.parse(QStringList{QStringLiteral("outbox")} + args) || parser.positionalArguments().size() > 1) {
        print(stderr, QStringLiteral("usage: daylo-db outbox [list|send] [--data-folder DIR]"));
        return 2;
    }
    const QString what = parser.positionalArguments().value(0, QStringLiteral("list"));
    if (what != u"list" && what != u"send") {
        print(stderr, QStringLiteral("usage: daylo-db outbox [list|send] [--data-folder DIR]"));
        return 2;
    }
    const QString folder =
        parser.isSet(QStringLiteral("data-folder")) ? parser.value(QStringLiteral("data-folder")) : defaultDataFolder();
    if (!QFileInfo(LocalStore::pathIn(folder)).isFile()) {
        print(stdout, QStringLiteral("no outbox in ") + folder);
        return 0;
    }
    QList<LocalStore::Action> actions;
    QSet<QString> paths;
    {
        LocalStore store(LocalStore::pathIn(folder));
        actions = store.actions();
        for (const LocalStore::Action& action : actions) {
            paths.insert(action.databasePath);
            if (what == u"list")
                print(stdout, describe(store, action));
        }
        print(stdout, QStringLiteral("%1 unsent (cache of %2)").arg(actions.size()).arg(store.databasePath()));
    }
    if (what == u"list")
        return 0;
    int failed = 0;
    for (const QString& path : paths) {
        const SendOutcome o = OutboxSender(folder).send(path);
        for (const QString& notice : o.notices)
            print(stdout, notice);
        print(stdout, QStringLiteral("%1: %2 sent, %3 dropped, %4 left%5")
                          .arg(path)
                          .arg(o.sent)
                          .arg(o.dropped)
                          .arg(o.left)
                          .arg(!o.reachable ? QStringLiteral(" (unreachable)")
                               : o.busy     ? QStringLiteral(" (busy)")
                                            : (o.error.isEmpty() ? QString() : QStringLiteral(" (") + o.error + u')')));
        failed += o.left != 0 ? 1 : 0;  // entries left, or an outbox that could not be read
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace daylo
