#pragma once

// Reading and writing files so that the user's data survives what the disk
// and the folder do: only regular files are read, never past their size, a
// read that stops short of the size is a failed read, and a file is replaced
// whole or not at all.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

class QFile;

namespace SafeFile {

enum class Opened { Ok, Missing, NotRegular, Failed };

// The system's reason for a failure (an errno), in the user's words where the
// program has its own ("Brak miejsca na dysku").
QString reasonFor(int error);

// What a file is on its disk: a file another writer replaced or changed
// differs in at least one of these.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Identity &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
    }
    bool operator!=(const Identity &o) const { return !(*this == o); }
};
// The identity of the file at `path`, links followed; nothing when there is none.
std::optional<Identity> identityOf(const QString &path);

// A simulated fault of the device under a file that is read, for the tests:
// from byte `at` on, every read fails with an input/output error (Error), or
// gives nothing more, as a file that ends early (Short).
struct ReadFault {
    qint64 at = 0;
    enum Kind { Error, Short } kind = Error;
};
using ReadFaultPoint = std::function<std::optional<ReadFault>(const QString &fileName)>;
// Asked with the file name of every file opened for reading, by anyone: the
// readers of the program are all here. Nothing set: no faults.
void setReadFault(ReadFaultPoint point);

// A regular file opened for reading with the system's own calls, so that
// every failure and every short count is seen; nothing past the size it had
// when opened is read. Sequential: read it from the start to its end.
class Reader : public QIODevice {
public:
    Reader() = default;
    ~Reader() override;
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Opens `path` when it is a regular file, links followed. A FIFO, a
    // device or a folder is refused at once, without waiting for a writer.
    Opened openFile(const QString &path);
    qint64 fileSize() const { return m_size; }
    Identity identity() const { return m_identity; }
    // True once every byte up to the size was read and no read failed.
    bool readWhole() const { return m_failure.isEmpty() && m_offset == m_size; }
    // Why the file was not opened or not read whole: the system's reason, or
    // how far the reads got.
    QString failure() const;

    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void fail(int error);

    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_offset = 0;
    Identity m_identity;
    std::optional<ReadFault> m_fault;
    QString m_failure;
};

// What reading a whole file came to.
struct ReadOutcome {
    Opened opened = Opened::Failed;
    bool tooLarge = false;
    bool whole = false; // every byte up to the size, and no read failed
    QString reason;     // why not, when not
    std::optional<Identity> identity;
};
// The whole of a regular file, up to its size when opened; `bytes` holds what
// was read even when that is not the whole. A file larger than maxBytes (when
// given) is not read at all.
ReadOutcome readFile(const QString &path, QByteArray &bytes, qint64 maxBytes = -1);
// The same, true only for the whole file.
inline bool readRegular(const QString &path, QByteArray &bytes, qint64 maxBytes = -1)
{
    return readFile(path, bytes, maxBytes).whole;
}

// Opens `path` for reading when it is a regular file, links followed, as the
// Reader does, into a QFile. `size` is the file's size at that moment;
// nothing past it is to be read. `reason`, when asked for, gets the system's
// reason for a failure.
Opened openRegular(QFile &file, const QString &path, qint64 &size, QString *reason = nullptr);

// True for a regular file, links followed.
bool isRegularFile(const QString &path);

// A file the user marked read-only, or something that is not a regular file:
// it is never replaced, whoever runs the program.
bool isProtected(const QString &path);
// Why such a file is not written ("Plik tylko do odczytu", "To nie jest zwykły
// plik"); empty for a file that may be written.
QString protection(const QString &path);

// Where a write of `path` lands: links followed as far as they lead.
struct LinkTarget {
    QString path;          // the file a write replaces or creates
    bool isLink = false;   // `path` differs from the one asked for
    bool dangling = false; // the last link points at nothing
};
LinkTarget linkTarget(const QString &path);

// A simulated fault of the device under a file that is about to be written,
// for the tests: where the write fails, and how many bytes the device took
// before it did (at Write).
struct DeviceFault {
    enum Stage { Create, Write, Flush, Commit };
    Stage stage = Create;
    qint64 bytesTaken = 0;
};
// Asked with the file name of each file about to be written; nothing when all is well.
using FaultPoint = std::function<std::optional<DeviceFault>(const QString &fileName)>;

// Writes `bytes` to a new file beside `target` (links followed), which takes
// the target's name only when every byte is on the disk; then the folder is
// synced too, so that a power cut cannot bring the old file back. A failure
// at any step or a kill leaves the old file as it was. False when it could
// not be written; `reason` then gets why.
bool replaceWhole(const QString &target, const QByteArray &bytes, const FaultPoint &fault = {},
                  QString *reason = nullptr);

// replaceWhole for a file the user chose: one marked read-only, or something
// that is not a regular file, stays as it is ("Plik tylko do odczytu").
bool replaceUnlessProtected(const QString &path, const QByteArray &bytes, const FaultPoint &fault,
                            QString *reason);

// Copies the regular file `source` to a new file `copyName` in the folder of
// `source` (links followed), by the file system's own copy where it has one,
// every byte counted against the source's size. The copy gets its name only
// when whole; a name already taken is never replaced (false, with the reason).
// `sourceUnreadable` tells a source that could not be read whole from a copy
// that could not be written.
bool copyBeside(const QString &source, const QString &copyName, const FaultPoint &fault, QString *reason,
                bool *sourceUnreadable = nullptr);

// The unfinished new files a write killed midway left in `dir` (a file
// system without unnamed files keeps them); removed at the next start.
QStringList removeUnfinishedWrites(const QString &dir);
// A hidden name beside `name` for a new file while it is written, marked so
// that removeUnfinishedWrites knows what a kill left of it.
QByteArray unfinishedName(const QByteArray &name);

} // namespace SafeFile
