#pragma once
// The program's own small files (the connection file, the column-width files): read only
// when they are regular files, never past a byte limit; written whole or not at all.

#include <QByteArray>
#include <QString>

namespace daylo {

enum class LocalFileState {
    Read,        // the bytes are there
    Missing,     // nothing at the path
    NotAFile,    // a folder, a FIFO, a device or a socket (symlinks resolved)
    TooLarge,    // more than the limit
    Unreadable,  // the system refused (see error)
};

struct LocalFile {
    LocalFileState state = LocalFileState::Missing;
    QByteArray bytes;  // when Read
    QString error;     // the system's reason, when Unreadable
};

// Reads the file at `path` when it is a regular file once symlinks are resolved and holds at
// most `limit` bytes. Anything else is never read: a FIFO would block, a device never end.
// The size the system reports is not trusted: at most limit + 1 bytes are read.
LocalFile readLocalFile(const QString& path, qint64 limit);

// Writes `bytes` to `path` through a temporary file renamed over the old one; every write,
// the flush and the sync are checked, so on any failure the old file stays as it was and
// `error` (when given) says why. A link at `path` to something that is not a regular file
// (a device, a FIFO) is replaced by the file, never written through.
bool writeLocalFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace daylo
