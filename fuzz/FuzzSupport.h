#pragma once

// What every target shares: a program folder that lives for the whole run,
// and a check that aborts the run (a finding) when an invariant breaks.

#include "store/DataStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                    \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {

// The store logs every file that does not load whole, which is most inputs
// here: its lines are made (that code runs too) and then dropped.
inline const QtMessageHandler forwardMessage =
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (qstrcmp(context.category, "zentaro.files") != 0 && forwardMessage)
            forwardMessage(type, context, text);
    });

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// One folder for the run; each input is written to the file the store reads.
inline const QString &folder()
{
    static QTemporaryDir *dir = [] {
        // /dev/shm keeps the file round trip off the disk when it is there.
        const QString base = QDir("/dev/shm").exists() ? "/dev/shm/zentaro-fuzz-XXXXXX"
                                                       : QDir::tempPath() + "/zentaro-fuzz-XXXXXX";
        auto *d = new QTemporaryDir(base);
        FUZZ_CHECK(d->isValid());
        std::atexit([] { delete dir; });
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

inline void put(const char *name, const QByteArray &bytes)
{
    QFile f(QDir(folder()).filePath(QString::fromLatin1(name)));
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

} // namespace fuzz
