#include "store/SafeFile.h"

#include "store/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

void logFailure(const char *what, const QString &path, const QString &reason)
{
    qCWarning(lcFiles, "%s %s: %s", what, qUtf8Printable(path), qUtf8Printable(reason));
}

// The reason given for a failure the tests simulate at a fault point.
QString simulated()
{
    return QStringLiteral("simulated device fault");
}

} // namespace

Opened openRegular(QFile &file, const QString &path, qint64 &size, QString *reason)
{
    size = 0;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        logFailure("cannot open", path, qt_error_string(err));
        if (reason)
            *reason = qt_error_string(err);
        return err == ENOENT || err == ENOTDIR ? Opened::Missing : Opened::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        logFailure("cannot stat", path, qt_error_string(err));
        if (reason)
            *reason = qt_error_string(err);
        ::close(fd);
        return Opened::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        logFailure("will not open", path, QStringLiteral("not a regular file"));
        if (reason)
            *reason = QStringLiteral("to nie jest zwykły plik");
        ::close(fd);
        return Opened::NotRegular;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        logFailure("cannot open", path, file.errorString());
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
    if (openRegular(file, path, size) != Opened::Ok)
        return false;
    if (maxBytes >= 0 && size > maxBytes) {
        logFailure("not read", path,
                   QStringLiteral("%1 bytes, more than the %2 allowed").arg(size).arg(maxBytes));
        return false;
    }
    // What was added after the open is left for the next reader; a file cut
    // short meanwhile gives what it still holds.
    bytes = file.read(size);
    if (file.error() != QFileDevice::NoError) {
        logFailure("cannot read", path, file.errorString());
        return false;
    }
    return true;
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
    if (failsAt(DeviceFault::Create)) {
        logFailure("cannot start writing", target, simulated());
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        logFailure("cannot start writing", target, file.errorString());
        return false;
    }
    const auto cancel = [&file, &target](const char *what, const QString &reason) {
        logFailure(what, target, reason);
        file.cancelWriting();
        return false; // the new file is removed with `file`
    };
    const QByteArray accepted = failsAt(DeviceFault::Write) ? bytes.left(f->bytesTaken) : bytes;
    // QSaveFile keeps small writes in its buffer, so a full disk may first
    // show at the flush or the sync, and its commit would still put the short
    // file in place of the old one: every step is checked before the commit.
    const qint64 written = file.write(accepted);
    if (written != bytes.size()) {
        // A device that takes part of a write gives no error, only the count.
        QString reason = file.error() != QFileDevice::NoError
                             ? file.errorString()
                             : QStringLiteral("only %1 of %2 bytes taken").arg(written).arg(bytes.size());
        if (failsAt(DeviceFault::Write))
            reason += QStringLiteral(" (%1)").arg(simulated());
        return cancel("cannot write", reason);
    }
    if (!file.flush())
        return cancel("cannot flush", file.errorString());
    if (failsAt(DeviceFault::Flush))
        return cancel("cannot flush", simulated());
    if (::fsync(file.handle()) != 0)
        return cancel("cannot sync", qt_error_string(errno));
    if (failsAt(DeviceFault::Commit))
        return cancel("cannot commit", simulated());
    if (!file.commit()) {
        logFailure("cannot commit", target, file.errorString());
        return false;
    }
    return true;
}

} // namespace SafeFile
