#pragma once
// daylo-db outbox: what a tablet holds for the shared file, and sending it.

#include <QStringList>

namespace daylo {

// "outbox [list|send] [--data-folder DIR]"; returns the exit code.
int outboxCommand(const QStringList& args);

}  // namespace daylo
