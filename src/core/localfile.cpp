#include "core/localfile.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace daylo {
namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// What a failed stat or open means: nothing there, something that resolves to no file (a
// link loop), or a file the system refuses.
LocalFileState stateOfError(int code)
{
    if (code == ENOENT || code == ENOTDIR)
        return LocalFileState::Missing;
    if (code == ELOOP)
        return LocalFileState::NotAFile;
    return LocalFileState::Unreadable;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

LocalFile readLocalFile(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int code = errno;
        return {stateOfError(code), {}, systemError(code)};
    }
    if (!S_ISREG(info.st_mode))
        return {LocalFileState::NotAFile, {}, {}};
    // Non-blocking: should a FIFO take the file's place after the look above, opening it
    // does not wait for a writer.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int code = errno;
        return {stateOfError(code), {}, systemError(code)};
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {LocalFileState::NotAFile, {}, {}};
    QByteArray bytes(qsizetype(limit + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got < limit + 1) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(limit + 1 - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {LocalFileState::Unreadable, {}, systemError(errno)};
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        return {LocalFileState::TooLarge, {}, {}};
    bytes.truncate(qsizetype(got));
    return {LocalFileState::Read, bytes, {}};
}

bool writeLocalFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // QSaveFile writes beside a link's target: for a link to /dev/zero that would be /dev.
    const QFileInfo existing(path);
    if (existing.isSymLink() && existing.exists() && !existing.isFile() && !existing.isDir()) {
        if (!QFile::remove(path))
            return fail(QCoreApplication::translate("LocalFile", "リンクを置き換えられません"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // QSaveFile::commit renames the file in even when the flush it does itself fails (a full
    // disk then leaves an empty file): the flush and the sync are checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString why = systemError(errno);
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

}  // namespace daylo
