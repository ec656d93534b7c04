#pragma once
// The site's file seen from the sync: the stamp that tells whether it changed (its header's
// change counter, size, time and inode) and a snapshot copied with the engine's backup API,
// both through the share's line, so a share that stalls or is gone is given up after a limit.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace daylo::sync {

// The share stalled or the file cannot be reached now: try next time.
class ShareUnavailable : public std::runtime_error {
public:
    explicit ShareUnavailable(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct FileStamp {
    QString text;  // empty when the file must be read (a WAL file's counter does not move)
    bool operator==(const FileStamp&) const = default;
};

class ShareReader {
public:
    ShareReader(const QString& path, std::chrono::milliseconds limit);
    ~ShareReader();
    ShareReader(const ShareReader&) = delete;
    ShareReader& operator=(const ShareReader&) = delete;

    FileStamp stamp();
    // The file's identity, made when it has none. Throws ShareUnavailable, std::runtime_error.
    QString identity();
    // Copies the file to `target` in one read transaction; progress(pages done, pages).
    void snapshot(const QString& target, const std::function<void(int, int)>& progress);

private:
    struct Line;
    Line* line_;
    QString path_;
};

}  // namespace daylo::sync
