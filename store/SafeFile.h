#pragma once

// Reading and writing files so that the user's data survives what the disk
// and the folder do: only regular files are read, never past their size, and
// a file is replaced whole or not at all.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFile;

namespace SafeFile {

enum class Opened { Ok, Missing, NotRegular, Failed };

// Opens `path` for reading when it is a regular file, links followed. A FIFO,
// a device or a folder is refused at once, without waiting for a writer.
// `size` is the file's size at that moment; nothing past it is to be read.
// `reason`, when asked for, gets the system's reason for a failure.
Opened openRegular(QFile &file, const QString &path, qint64 &size, QString *reason = nullptr);

// The whole of a regular file, up to its size when opened. False for a file
// that is missing, not a regular file, larger than maxBytes, or unreadable.
bool readRegular(const QString &path, QByteArray &bytes, qint64 maxBytes = -1);

// True for a regular file, links followed.
bool isRegularFile(const QString &path);

// A file the user marked read-only, or something that is not a regular file:
// it is never replaced, whoever runs the program.
bool isProtected(const QString &path);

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

// Writes `bytes` to a new file beside `target`, which takes the target's name
// only when every byte is on the disk: a failure at any step (a full disk may
// first show at the flush or the sync) or a kill leaves the old file as it
// was. False when it could not be written.
bool replaceWhole(const QString &target, const QByteArray &bytes, const FaultPoint &fault = {});

} // namespace SafeFile
