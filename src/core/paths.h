#pragma once
// Where the program keeps its local files.

#include <QString>

namespace daylo {

// The folder for application data shared by the users of this machine, followed by
// `suffix` ("\quorvel\daylo_k5" or "/quorvel/daylo_k5"; either separator is accepted).
// Throws AppError (a Japanese message) when there is no usable home folder: unset, empty,
// relative or not an existing folder (an absolute XDG_DATA_HOME stands in for it).
QString commonAppDataPath(const QString& suffix);
// Tests point the shared folder at a temporary one; an empty text restores the real one.
void setCommonAppDataRoot(const QString& root);

inline constexpr const char16_t* kDataFolderSuffix = u"/quorvel/daylo_k5";
inline constexpr const char16_t* kDatabaseFileName = u"dayloK5.db3";
inline constexpr const char16_t* kConnectionFileName = u"connect_tablet.conf";
// The tablet's own options beyond the connection file's three lines.
inline constexpr const char16_t* kTabletOptionsFileName = u"tablet_options.conf";

// The data folder of this installation: commonAppDataPath of kDataFolderSuffix.
QString defaultDataFolder();
QString defaultDatabasePath(const QString& dataFolder);
QString connectionFilePath(const QString& dataFolder);
QString tabletOptionsPath(const QString& dataFolder);
// The language each worker chose, kept on the tablet (never in the office's file).
QString workerLanguagesPath(const QString& dataFolder);
// What the worker entered and has not registered yet, kept against a crash.
QString entryDraftPath(const QString& dataFolder);
// The folder of the column-width files and the connection file.
QString confFolder(const QString& dataFolder);

// Creates the data folder with its parents, then "style", "config" and "conf" inside it.
// Failures are ignored: the file operations in a missing folder report them later.
void createDataFolders(const QString& dataFolder);

// The folder part of a path ("" when there is none), for the file-open dialog.
QString folderOf(const QString& path);

}  // namespace daylo
