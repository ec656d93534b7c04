#pragma once
// The connection file: where the database is, the input style and the list source,
// as three "[KEY]=value" lines in the data folder's "conf" folder.

#include "store/settings.h"

#include <QHash>
#include <QString>

#include <optional>

namespace daylo {

// What a connection file holds. A key the file lacks stays empty (nullopt), so the
// reader's caller keeps its own value for it.
struct ConnectionSettings {
    std::optional<QString> database;
    std::optional<int> inputStyle;   // raw integer, see clampChoice
    std::optional<int> listSource;  // raw integer, see clampChoice
};

inline constexpr int kInputModeCount = 2;   // wizard, buttons
inline constexpr int kListOptionCount = 4;  // registered, past (all), past (user), per customer

// Reads every key. A missing file, or anything at the path that is not a regular file once
// symlinks are resolved (a folder, a FIFO, a device), gives an empty result; a file too
// large to be one, or one the system refuses, throws AppError with a Japanese message.
ConnectionSettings readConnectionFile(const QString& path);
// The keys of a connection file's bytes (UTF-8, a byte order mark skipped).
ConnectionSettings parseConnectionSettings(QByteArray bytes);
// Reads only the database line (the start-up's first look at the file).
std::optional<QString> readDatabaseLocation(const QString& path);

// The item a stored number chooses among `count` items: below -1 counts as -1 (none),
// past the last item chooses the last.
int clampChoice(int value, int count);

// Whether a text holds a control character (a line break, a tab, ...).
bool hasControlCharacter(const QString& text);

// Writes the three lines whole or not at all (see writeLocalFile). Throws AppError when the
// file cannot be written, or when `database` holds a control character.
void writeConnectionFile(const QString& path, const QString& database, int inputStyle,
                         int listSource);

// The tablet's options file: "[KEY]=value" lines like the connection file's. A missing file
// or key keeps the value given; a value out of range is clamped to one the program takes.
void readTabletOptions(const QString& path, LocalSettings& settings);
// Writes the options whole or not at all; throws AppError when it cannot.
void writeTabletOptions(const QString& path, const LocalSettings& settings);

// The language each worker chose, by user id: "id=code" lines, the id percent-encoded.
QHash<QString, QString> readWorkerLanguages(const QString& path);
void writeWorkerLanguages(const QString& path, const QHash<QString, QString>& languages);

}  // namespace daylo
