#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A small real disk (a tmpfs), where the test may mount one (as root).
struct SmallDisk {
    QTemporaryDir mountPoint;
    bool mounted = false;
    explicit SmallDisk(const QString &size)
    {
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", mountPoint.path()});
        mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit
                  && mount.exitCode() == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute("umount", {"-l", mountPoint.path()});
    }
    QString dir() const { return mountPoint.path(); }
    QString path(const QString &name) const { return QDir(dir()).filePath(name); }
    // Takes every byte left with one more file.
    void fill() const
    {
        QFile filler(path("zapchaj"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            qFatal("cannot fill the disk");
        const QByteArray page(4096, 'z');
        while (filler.write(page) == page.size()) {}
        while (filler.write("z", 1) == 1) {}
    }
};
