#include "shell/model/FolderLock.h"

#include "store/SafeFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than any lock file QLockFile writes; a larger one is damaged anyway.
constexpr qint64 MaxLockBytes = 4096;
constexpr int RetryMs = 50;
// Rounds of a lock file that vanishes or changes under each look: another
// copy is at work on the folder.
constexpr int MaxRounds = 100;

std::shared_ptr<const int> own(int fd)
{
    return std::shared_ptr<const int>(new int(fd), [](const int *p) {
        ::close(*p);
        delete p;
    });
}

QByteArray readFrom(int fd)
{
    QByteArray bytes(MaxLockBytes, Qt::Uninitialized);
    qint64 got = 0;
    while (got < MaxLockBytes) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(MaxLockBytes - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Where a lock was written, told as QLockFile tells it: by the machine's id on
// its fourth line where both ids are known, else by the host name.
bool writtenElsewhere(const QString &hostname, const QByteArray &bytes)
{
    QByteArray id = bytes.split('\n').value(3);
    if (id.endsWith('\r'))
        id.chop(1);
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!id.isEmpty() && !ours.isEmpty())
        return id != ours;
    return !hostname.isEmpty() && hostname != QSysInfo::machineHostName();
}

} // namespace

FolderLock::FolderLock(const QString &path) : m_lock(path)
{
    m_lock.setStaleLockTime(0);
}

FolderLock::Result FolderLock::lock()
{
    m_doubtful = Found{};
    QElapsedTimer waited;
    waited.start();
    const QByteArray name = QFile::encodeName(path());
    for (int round = 0; round < MaxRounds; ++round) {
        // QLockFile reads what is in the lock's place, and would wait for
        // ever on a FIFO or a device: only a regular file is looked at.
        struct stat there = {};
        if (::lstat(name.constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
            m_owner = Owner::Live;
            return Result::Held;
        }
        if (m_lock.isLocked() || m_lock.tryLock(0))
            return Result::Locked;
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_failure = creationFailure();
            if (m_failure.isEmpty() && round + 1 < MaxRounds)
                continue; // the folder takes a file after all
            if (m_failure.isEmpty())
                m_failure = QStringLiteral("nieznany błąd");
            return Result::Unavailable;
        }
        Found found = inspect();
        m_owner = found.owner;
        if (found.state == Found::Gone)
            continue;
        const bool starting = found.state == Found::Changing
                              || (found.owner == Owner::Damaged && (found.held || found.ageMs < StartingMs));
        if (starting && waited.elapsed() < StartingMs) {
            QThread::msleep(RetryMs);
            continue;
        }
        // A file that is held, that keeps changing or that is not a regular
        // file is never removed.
        if (found.state != Found::Judged || found.held || found.owner == Owner::Live) {
            m_owner = Owner::Live;
            return Result::Held;
        }
        if (found.owner == Owner::DeadHere) {
            if (replace(found) == Removal::Failed)
                return Result::Unavailable;
            continue;
        }
        m_doubtful = std::move(found);
        return Result::Doubtful;
    }
    m_owner = Owner::Live;
    return Result::Held;
}

FolderLock::Result FolderLock::takeOver()
{
    const Found found = std::exchange(m_doubtful, Found{});
    if (found.state != Found::Judged)
        return Result::Held;
    if (replace(found) == Removal::Failed)
        return Result::Unavailable;
    // Another copy may have been quicker, and its lock is never taken over;
    // nor is a doubtful lock that appeared since the question.
    const Result result = lock();
    if (result != Result::Doubtful)
        return result;
    m_doubtful = Found{};
    return Result::Held;
}

FolderLock::Found FolderLock::inspect() const
{
    Found found;
    const QByteArray name = QFile::encodeName(path());
    // Never through a link, and no wait for a writer where a FIFO is in its place.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        found.state = errno == ENOENT ? Found::Gone : Found::NotAFile;
        return found;
    }
    // Kept open until the file is removed or given up: while it is open, no
    // new file takes the identity of the one judged.
    found.file = own(fd);
    struct stat seen = {};
    if (::fstat(fd, &seen) != 0 || !S_ISREG(seen.st_mode)) {
        found.state = Found::NotAFile;
        return found;
    }
    // A copy holds its lock file locked from the moment it made it, before
    // it writes it; so does a removal while it removes it.
    found.held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    found.bytes = readFrom(fd);
    qint64 pid = 0;
    QString hostname, appname;
    const bool readable = m_lock.getLockInfo(&pid, &hostname, &appname);
    struct stat now = {};
    const bool unchanged =
        ::lstat(name.constData(), &now) == 0 && sameFile(seen, now) && readFrom(fd) == found.bytes;
    if (!found.held)
        ::flock(fd, LOCK_UN);
    if (!unchanged) {
        found.state = Found::Changing;
        return found;
    }
    found.state = Found::Judged;
    const qint64 modified = qint64(seen.st_mtim.tv_sec) * 1000 + seen.st_mtim.tv_nsec / 1000000;
    found.ageMs = QDateTime::currentMSecsSinceEpoch() - modified;
    if (!readable)
        found.owner = Owner::Damaged;
    else if (writtenElsewhere(hostname, found.bytes))
        found.owner = Owner::AnotherMachine;
    else
        found.owner = processRuns(pid) ? Owner::Live : Owner::DeadHere;
    return found;
}

FolderLock::Removal FolderLock::replace(const Found &found)
{
    // QLockFile removes the stale locks it finds under this lock; a removal
    // here waits its turn the same way, and locks before another copy
    // waiting to remove the same file has its turn.
    QLockFile removing(path() + QStringLiteral(".rmlock"));
    if (!removing.tryLock(StartingMs) && removing.error() == QLockFile::LockFailedError)
        return Removal::Changed;
    const int fd = *found.file;
    const QByteArray name = QFile::encodeName(path());
    struct stat seen = {}, now = {};
    if (::fstat(fd, &seen) != 0)
        return Removal::Changed;
    // Only the file judged, while it is in the lock's place, and locked by
    // nobody: another copy's look at it is brief, a copy that took the
    // folder meanwhile holds its own file locked.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::lstat(name.constData(), &now) != 0 || !sameFile(seen, now))
            return Removal::Changed;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK || waited.elapsed() >= StartingMs)
            return Removal::Changed;
        QThread::msleep(10);
    }
    if (readFrom(fd) != found.bytes || ::lstat(name.constData(), &now) != 0 || !sameFile(seen, now))
        return Removal::Changed;
    if (::unlink(name.constData()) != 0) {
        m_failure = SafeFile::reasonFor(errno);
        return Removal::Failed;
    }
    m_lock.tryLock(0);
    return Removal::Removed;
}

QString FolderLock::creationFailure() const
{
    // QLockFile tells the kind of failure only; a file made in the lock's
    // place the same way tells the system's reason.
    const QByteArray name = QFile::encodeName(path());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? QString() : SafeFile::reasonFor(errno);
    const QByteArray sample(128, '\n'); // about the size of a lock file
    const bool written = ::write(fd, sample.constData(), size_t(sample.size())) == sample.size();
    const int error = errno;
    ::close(fd);
    ::unlink(name.constData()); // made here, new: nobody else's
    return written ? QString() : SafeFile::reasonFor(error);
}
