#pragma once

// Fixtures of the model tests: a program folder in a temporary directory,
// data files written byte by byte, records made up for a test. QtCore only.

#include "store/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// A regular file with a size that opens but fails when it is read (a network
// link without a speed); empty where the system has none.
inline QString fileThatFailsToRead()
{
    const QString path = QStringLiteral("/sys/class/net/lo/speed");
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly) && probe.size() > 0 && probe.read(16).isEmpty()
                   && probe.error() != QFileDevice::NoError
               ? path
               : QString();
}

// A FIFO in a file's place. A reader that opens it as a file would wait for
// a writer forever; after `patience` one comes and goes at once, so that such
// a reader ends (with an empty file) and rescued() tells that it waited.
class Fifo {
public:
    explicit Fifo(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path))
    {
        if (::mkfifo(m_path.constData(), 0644) != 0)
            qFatal("cannot make the FIFO %s", m_path.constData());
        m_guard = std::thread([this, patience] {
            const auto until = std::chrono::steady_clock::now() + patience;
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!m_done) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) { // someone is waiting to read
                    m_rescued = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Fifo()
    {
        m_done = true;
        m_guard.join();
    }
    bool rescued() const { return m_rescued; }

private:
    QByteArray m_path;
    std::thread m_guard;
    std::atomic<bool> m_done{false}, m_rescued{false};
};

inline DrawResult result(const QDate &day, QList<int> numbers)
{
    return DrawResult{day, NumbersText::fromNumbers(numbers)};
}

// 20 numbers starting at `first`, in steps of `step` (wrapping within 1..80).
inline QList<int> twenty(int first = 1, int step = 1)
{
    QList<int> n;
    for (int i = 0; i < 20; ++i)
        n.append((first - 1 + i * step) % 80 + 1);
    return n;
}

// A program folder with an empty WYJATKI.DAT, wyniki.lsz and typy.lsz.
struct ProgramFolder {
    QTemporaryDir tmp;
    ProgramFolder(bool withFiles = true)
    {
        if (withFiles)
            for (const char *f : {"WYJATKI.DAT", "wyniki.lsz", "typy.lsz"})
                writeBytes(path(f), {});
    }
    QString dir() const { return tmp.path(); }
    QString path(const QString &name) const { return QDir(tmp.path()).filePath(name); }
    void writeResults(const QList<DrawResult> &rs)
    {
        writeBytes(path("wyniki.lsz"), DataFiles::encodeResults(rs));
    }
    void writeSets(const QList<NumberSet> &ss) { writeBytes(path("typy.lsz"), DataFiles::encodeSets(ss)); }
    void writeNoDraw(const QList<QDate> &ds)
    {
        writeBytes(path("WYJATKI.DAT"), DataFiles::encodeNoDrawDates(ds));
    }
};

// An environment variable for the life of a test: set to `value`, or unset
// by a null one; what it was comes back at the end.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        set(value.isNull() ? QByteArray() : value, !value.isNull());
    }
    ~EnvironmentVariable() { set(m_old, m_had); }
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

private:
    void set(const QByteArray &value, bool present)
    {
        if (present)
            qputenv(m_name, value);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Files by the system's bytes of their names, which Qt cannot carry where
// they are not UTF-8.
inline QByteArray readRaw(const QByteArray &path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

inline void writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write %s", path.constData());
    ::close(fd);
}

inline bool existsRaw(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace ts
