#include "store/SafeFile.h"

#include "store/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio> // renameat2, RENAME_NOREPLACE
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

ReadFaultPoint readFaultPoint;

void logFailure(const char *what, const QString &path, const QString &reason)
{
    qCWarning(lcFiles, "%s %s: %s", what, qUtf8Printable(path), qUtf8Printable(reason));
}

// The errno a fault the tests simulate stands for: a folder that takes no
// file, a disk that fills up, a device that fails at the end.
int simulatedError(DeviceFault::Stage stage)
{
    switch (stage) {
    case DeviceFault::Create:
        return EROFS;
    case DeviceFault::Write:
    case DeviceFault::Flush:
        return ENOSPC;
    case DeviceFault::Commit:
        break;
    }
    return EIO;
}

Identity identityFrom(const struct stat &st)
{
    return Identity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Opens a regular file for reading; -1 with `opened` and `error` set, and the
// failure logged, otherwise. Without O_NONBLOCK, opening a FIFO waits for a
// writer that may never come.
int openRegularFd(const QString &path, Opened &opened, int &error, struct stat &st)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    error = 0;
    if (fd < 0) {
        error = errno;
        opened = error == ENOENT || error == ENOTDIR ? Opened::Missing : Opened::Failed;
    } else if (::fstat(fd, &st) != 0) {
        error = errno;
        opened = Opened::Failed;
    } else {
        opened = S_ISREG(st.st_mode) ? Opened::Ok : Opened::NotRegular;
    }
    if (opened == Opened::Ok)
        return fd;
    if (fd >= 0)
        ::close(fd);
    logFailure(opened == Opened::NotRegular ? "will not open" : "cannot open", path,
               opened == Opened::NotRegular ? QStringLiteral("not a regular file") : qt_error_string(error));
    return -1;
}

QString notRegular()
{
    return QStringLiteral("To nie jest zwykły plik");
}

QString shortRead(qint64 got, qint64 size)
{
    return QStringLiteral("odczytano tylko %1 z %2 bajtów").arg(got).arg(size);
}

std::optional<ReadFault> readFaultFor(const QString &path)
{
    return readFaultPoint ? readFaultPoint(QFileInfo(path).fileName()) : std::nullopt;
}

// A folder held open, so that every name in it is short however long its path.
struct Folder {
    int fd = -1;
    explicit Folder(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {}
    ~Folder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
};

// How a new file's bytes get into it: false with the errno (and whether the
// source, not the new file, failed) when they could not.
struct Filled {
    bool ok = true;
    int error = 0;
    bool sourceFailed = false;
    QString reason; // set instead of an errno for a source that ended early
};
Filled failedWith(int error, bool sourceFailed = false, const QString &reason = QString())
{
    return Filled{false, error, sourceFailed, reason};
}
using Filler = std::function<Filled(int fd, qint64 limit)>;

// Writes a new file named `name` in the folder of `target`'s final file: a
// temporary name first, the final one once every byte is synced, then the
// folder synced. `limit` is how many bytes the device takes (-1: all).
bool writeInFolder(const QString &finalPath, const std::optional<DeviceFault> &f, bool noReplace,
                   const Filler &fill, QString *reason, bool *sourceFailed)
{
    const auto failsAt = [&f](DeviceFault::Stage stage) { return f && f->stage == stage; };
    const auto fail = [&](const char *what, int error, bool simulated = false) {
        logFailure(what, finalPath,
                   qt_error_string(error) + (simulated ? QStringLiteral(" (simulated)") : QString()));
        if (reason)
            *reason = reasonFor(error);
        return false;
    };
    if (failsAt(DeviceFault::Create))
        return fail("cannot start writing", simulatedError(DeviceFault::Create), true);
    const QFileInfo info(finalPath);
    Folder folder(info.absolutePath());
    if (folder.fd < 0)
        return fail("cannot start writing", errno);
    const QByteArray name = QFile::encodeName(info.fileName());

    struct stat old;
    const bool replacing = ::fstatat(folder.fd, name.constData(), &old, 0) == 0;
    if (replacing && noReplace)
        return fail("will not replace", EEXIST);

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = unfinishedName(name);
        fd = ::openat(folder.fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail("cannot start writing", errno);
    // A new version keeps the permissions of the file it replaces.
    if (replacing && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    const auto cancel = [&](const char *what, int error, bool simulated = false) {
        ::close(fd);
        ::unlinkat(folder.fd, temp.constData(), 0);
        return fail(what, error, simulated);
    };
    const auto cancelWith = [&](const QString &why) {
        ::close(fd);
        ::unlinkat(folder.fd, temp.constData(), 0);
        logFailure("cannot copy", finalPath, why);
        if (reason)
            *reason = why;
        return false;
    };
    const Filled filled = fill(fd, failsAt(DeviceFault::Write) ? f->bytesTaken : -1);
    if (!filled.ok) {
        if (sourceFailed)
            *sourceFailed = filled.sourceFailed;
        if (!filled.reason.isEmpty())
            return cancelWith(filled.reason);
        return cancel(filled.sourceFailed ? "cannot read the source of" : "cannot write", filled.error,
                      failsAt(DeviceFault::Write));
    }
    if (failsAt(DeviceFault::Flush))
        return cancel("cannot flush", simulatedError(DeviceFault::Flush), true);
    if (::fsync(fd) != 0)
        return cancel("cannot sync", errno);
    if (failsAt(DeviceFault::Commit))
        return cancel("cannot commit", simulatedError(DeviceFault::Commit), true);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.constData(), 0);
        return fail("cannot close", error);
    }
    int renamed = -1;
    if (noReplace) {
        renamed = ::renameat2(folder.fd, temp.constData(), folder.fd, name.constData(), RENAME_NOREPLACE);
        // A file system without the flag: the name was free a moment ago.
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
            renamed = ::renameat(folder.fd, temp.constData(), folder.fd, name.constData());
    } else {
        renamed = ::renameat(folder.fd, temp.constData(), folder.fd, name.constData());
    }
    if (renamed != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.constData(), 0);
        return fail("cannot commit", error);
    }
    // The new name is on the disk only once the folder is; some file systems
    // cannot sync a folder, and the file is in place all the same.
    if (::fsync(folder.fd) != 0 && errno != EINVAL)
        logFailure("cannot sync the folder of", finalPath, qt_error_string(errno));
    return true;
}

// Writes all of `data` to `fd`, no more than `limit` bytes when the device
// takes no more.
Filled writeAll(int fd, const char *data, qint64 size, qint64 &limit)
{
    for (qint64 done = 0; done < size;) {
        qint64 want = size - done;
        if (limit >= 0) {
            if (limit == 0)
                return failedWith(simulatedError(DeviceFault::Write));
            want = qMin(want, limit);
        }
        const ssize_t n = ::write(fd, data + done, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failedWith(errno);
        if (n == 0)
            return failedWith(ENOSPC);
        done += n;
        if (limit >= 0)
            limit -= n;
    }
    return {};
}

} // namespace

// New files are written under a name no user gives a file, so that what a
// kill leaves behind can be told apart and removed at the next start.
namespace {
const QLatin1String UnfinishedMark(".zentaro-");
}

QByteArray unfinishedName(const QByteArray &name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray tail(6, 'x');
    for (char &c : tail)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    // A name near the length limit of its folder would not take the mark.
    const QByteArray base = name.size() > 200 ? QByteArray() : name;
    return '.' + base + QByteArray(UnfinishedMark.data() + (base.isEmpty() ? 1 : 0)) + tail;
}

QString reasonFor(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Brak miejsca na dysku");
    case EDQUOT:
        return QStringLiteral("Przekroczony przydział miejsca na dysku");
    case EROFS:
        return QStringLiteral("Dysk tylko do odczytu");
    case EACCES:
    case EPERM:
        return QStringLiteral("Brak uprawnień");
    case EIO:
        return QStringLiteral("Błąd wejścia/wyjścia (uszkodzony nośnik lub przerwane połączenie)");
    case ENOENT:
        return QStringLiteral("Brak pliku lub katalogu");
    case ENAMETOOLONG:
        return QStringLiteral("Za długa nazwa pliku lub ścieżka");
    case EFBIG:
        return QStringLiteral("Plik za duży dla tego dysku");
    case ENOTDIR:
        return QStringLiteral("Część ścieżki nie jest katalogiem");
    case ELOOP:
        return QStringLiteral("Zbyt wiele dowiązań symbolicznych");
    case EEXIST:
        return QStringLiteral("Plik o tej nazwie już istnieje");
    default:
        return qt_error_string(error);
    }
}

std::optional<Identity> identityOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

void setReadFault(ReadFaultPoint point)
{
    readFaultPoint = std::move(point);
}

// ---- Reader ----

Reader::~Reader()
{
    Reader::close();
}

Opened Reader::openFile(const QString &path)
{
    close();
    m_failure.clear();
    m_size = m_offset = 0;
    Opened opened = Opened::Failed;
    int error = 0;
    struct stat st;
    m_fd = openRegularFd(path, opened, error, st);
    if (m_fd < 0) {
        m_failure = opened == Opened::NotRegular ? notRegular() : reasonFor(error);
        return opened;
    }
    m_size = qint64(st.st_size);
    m_identity = identityFrom(st);
    m_fault = readFaultFor(path);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return Opened::Ok;
}

void Reader::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
}

void Reader::fail(int error)
{
    m_failure = reasonFor(error);
    setErrorString(qt_error_string(error));
}

QString Reader::failure() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    return m_offset < m_size ? shortRead(m_offset, m_size) : QString();
}

qint64 Reader::readData(char *data, qint64 maxSize)
{
    if (m_fd < 0 || !m_failure.isEmpty())
        return -1;
    qint64 want = qMin(maxSize, m_size - m_offset);
    if (want <= 0)
        return 0;
    if (m_fault) {
        if (m_offset >= m_fault->at) {
            if (m_fault->kind == ReadFault::Short)
                return 0;
            fail(EIO);
            return -1;
        }
        want = qMin(want, m_fault->at - m_offset);
    }
    for (;;) {
        const ssize_t got = ::pread(m_fd, data, size_t(want), off_t(m_offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(errno);
            return -1;
        }
        // Zero before the size: the file was cut short meanwhile, or its
        // device gives less than it holds. Either way it was not read whole.
        m_offset += got;
        return got;
    }
}

ReadOutcome readFile(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    bytes.clear();
    ReadOutcome out;
    Reader reader;
    out.opened = reader.openFile(path);
    if (out.opened != Opened::Ok) {
        out.reason = reader.failure();
        return out;
    }
    out.identity = reader.identity();
    const qint64 size = reader.fileSize();
    if (maxBytes >= 0 && size > maxBytes) {
        out.tooLarge = true;
        out.reason = QStringLiteral("plik ma %1 bajtów, więcej niż dopuszczalne %2").arg(size).arg(maxBytes);
        logFailure("not read", path,
                   QStringLiteral("%1 bytes, more than the %2 allowed").arg(size).arg(maxBytes));
        return out;
    }
    // What was added after the open is left for the next reader.
    bytes.resize(qsizetype(size));
    qint64 have = 0;
    while (have < size) {
        const qint64 got = reader.read(bytes.data() + have, size - have);
        if (got <= 0)
            break;
        have += got;
    }
    bytes.truncate(qsizetype(have));
    out.whole = reader.readWhole();
    if (!out.whole) {
        out.reason = reader.failure();
        logFailure("cannot read", path, out.reason);
    }
    return out;
}

Opened openRegular(QFile &file, const QString &path, qint64 &size, QString *reason)
{
    size = 0;
    Opened opened = Opened::Failed;
    int error = 0;
    struct stat st;
    const int fd = openRegularFd(path, opened, error, st);
    if (fd < 0) {
        if (reason)
            *reason = opened == Opened::NotRegular ? QStringLiteral("to nie jest zwykły plik")
                                                   : qt_error_string(error);
        return opened;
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

LinkTarget linkTarget(const QString &path)
{
    LinkTarget t{path};
    for (int depth = 0; depth < 40; ++depth) {
        const QByteArray encoded = QFile::encodeName(t.path);
        struct stat st;
        if (::lstat(encoded.constData(), &st) != 0) {
            t.dangling = t.isLink;
            return t;
        }
        if (!S_ISLNK(st.st_mode))
            return t;
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(encoded.constData(), to.data(), size_t(to.size()));
        if (n <= 0)
            break;
        to.truncate(n);
        t.path = QDir::cleanPath(QFileInfo(t.path).absoluteDir().filePath(QFile::decodeName(to)));
        t.isLink = true;
    }
    t.dangling = true; // a loop, or a link that cannot be read, leads nowhere
    return t;
}

bool replaceWhole(const QString &target, const QByteArray &bytes, const FaultPoint &fault, QString *reason)
{
    const std::optional<DeviceFault> f = fault ? fault(QFileInfo(target).fileName()) : std::nullopt;
    const Filler fill = [&bytes](int fd, qint64 limit) {
        return writeAll(fd, bytes.constData(), bytes.size(), limit);
    };
    return writeInFolder(linkTarget(target).path, f, false, fill, reason, nullptr);
}

QString protection(const QString &path)
{
    if (!isProtected(path))
        return {};
    return isRegularFile(path) ? QStringLiteral("Plik tylko do odczytu") : notRegular();
}

bool replaceUnlessProtected(const QString &path, const QByteArray &bytes, const FaultPoint &fault,
                            QString *reason)
{
    const QString protectedBy = protection(path);
    if (!protectedBy.isEmpty()) {
        logFailure("will not write", path, QStringLiteral("read-only or not a regular file"));
        if (reason)
            *reason = protectedBy;
        return false;
    }
    return replaceWhole(path, bytes, fault, reason);
}

bool copyBeside(const QString &source, const QString &copyName, const FaultPoint &fault, QString *reason,
                bool *sourceUnreadable)
{
    if (sourceUnreadable)
        *sourceUnreadable = false;
    const QString from = linkTarget(source).path;
    Opened opened = Opened::Failed;
    int error = 0;
    struct stat st;
    const int in = openRegularFd(from, opened, error, st);
    if (in < 0) {
        if (sourceUnreadable)
            *sourceUnreadable = true;
        if (reason)
            *reason = opened == Opened::NotRegular ? notRegular() : reasonFor(error);
        return false;
    }
    const std::unique_ptr<int, void (*)(const int *)> closeIn(new int(in), [](const int *fd) {
        ::close(*fd);
        delete fd;
    });
    const qint64 size = qint64(st.st_size);
    const std::optional<ReadFault> readFault = readFaultFor(from);
    const Filler fill = [in, size, &readFault](int out, qint64 limit) -> Filled {
        // The file system copies the bytes itself where it can; a copy across
        // devices, or a file system without it, goes through a buffer, and so
        // does a failing piece, to tell whose failure it was.
        bool byRange = true;
        std::unique_ptr<char[]> buffer;
        constexpr qint64 Piece = 1 << 20;
        qint64 done = 0;
        while (done < size) {
            qint64 want = qMin(size - done, Piece);
            if (readFault) {
                if (done >= readFault->at) {
                    if (readFault->kind == ReadFault::Error)
                        return failedWith(EIO, true);
                    break;
                }
                want = qMin(want, readFault->at - done);
            }
            if (limit >= 0) {
                if (limit == 0)
                    return failedWith(simulatedError(DeviceFault::Write));
                want = qMin(want, limit);
            }
            if (byRange) {
                loff_t at = done;
                const ssize_t n = ::copy_file_range(in, &at, out, nullptr, size_t(want), 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
                    return failedWith(errno);
                if (n < 0) {
                    byRange = false;
                    continue;
                }
                if (n == 0)
                    break;
                done += n;
                if (limit >= 0)
                    limit -= n;
                continue;
            }
            if (!buffer)
                buffer.reset(new char[Piece]);
            const ssize_t n = ::pread(in, buffer.get(), size_t(want), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return failedWith(errno, true);
            if (n == 0)
                break;
            Filled written = writeAll(out, buffer.get(), n, limit);
            if (!written.ok)
                return written;
            done += n;
        }
        if (done < size)
            return failedWith(0, true, shortRead(done, size));
        return {};
    };
    const std::optional<DeviceFault> f = fault ? fault(copyName) : std::nullopt;
    return writeInFolder(QFileInfo(from).absoluteDir().filePath(copyName), f, true, fill, reason,
                         sourceUnreadable);
}

QStringList removeUnfinishedWrites(const QString &dir)
{
    static const QRegularExpression unfinished(QStringLiteral("^\\.(.*\\.)?zentaro-[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QDir folder(dir);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!unfinished.match(name).hasMatch())
            continue;
        // Only a plain file of the program's own: never through a link.
        struct stat st;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlink(path.constData()) == 0) {
            qCInfo(lcFiles, "removed %s, left by a write that did not finish", path.constData());
            removed.append(name);
        }
    }
    return removed;
}

} // namespace SafeFile
