#pragma once
// The commands of a site's sync into a central PostgreSQL and of the company view.

#include <QStringList>

// daylo-db sync --to CONNINFO [--site NAME] [--full] [--state DIR] FILE
int syncCommand(const QStringList& args);
// daylo-db sync-setup --to CONNINFO [--site NAME]
int syncSetupCommand(const QStringList& args);
// daylo-db report --from CONNINFO --month YYYY-MM [--by site|job|worker] [--csv]
int reportCommand(const QStringList& args);
