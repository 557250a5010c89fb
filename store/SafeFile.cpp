#include "store/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

Opened openRegular(QFile &file, const QString &path, qint64 &size, QString *reason)
{
    size = 0;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (reason)
            *reason = qt_error_string(err);
        return err == ENOENT || err == ENOTDIR ? Opened::Missing : Opened::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        if (reason)
            *reason = qt_error_string(errno);
        ::close(fd);
        return Opened::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        if (reason)
            *reason = QStringLiteral("to nie jest zwykły plik");
        ::close(fd);
        return Opened::NotRegular;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (reason)
            *reason = file.errorString();
        ::close(fd);
        return Opened::Failed;
    }
    size = qint64(st.st_size);
    return Opened::Ok;
}

bool readRegular(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    bytes.clear();
    QFile file;
    qint64 size = 0;
    if (openRegular(file, path, size) != Opened::Ok || (maxBytes >= 0 && size > maxBytes))
        return false;
    // What was added after the open is left for the next reader; a file cut
    // short meanwhile gives what it still holds.
    bytes = file.read(size);
    return file.error() == QFileDevice::NoError;
}

bool isRegularFile(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isProtected(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // The permission bits, not only access(): root may write anywhere, but a
    // file the user marked read-only stays as it is.
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isFile() || !info.isWritable() || !(info.permissions() & anyWrite);
}

bool replaceWhole(const QString &target, const QByteArray &bytes, const FaultPoint &fault)
{
    const std::optional<DeviceFault> f = fault ? fault(QFileInfo(target).fileName()) : std::nullopt;
    const auto failsAt = [&f](DeviceFault::Stage stage) { return f && f->stage == stage; };
    if (failsAt(DeviceFault::Create))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray accepted = failsAt(DeviceFault::Write) ? bytes.left(f->bytesTaken) : bytes;
    // QSaveFile keeps small writes in its buffer, so a full disk may first
    // show at the flush or the sync, and its commit would still put the short
    // file in place of the old one: every step is checked before the commit.
    const bool written = file.write(accepted) == bytes.size() && file.flush() && !failsAt(DeviceFault::Flush)
                         && ::fsync(file.handle()) == 0 && !failsAt(DeviceFault::Commit);
    if (!written) {
        file.cancelWriting();
        return false; // the new file is removed with `file`
    }
    return file.commit();
}

} // namespace SafeFile
