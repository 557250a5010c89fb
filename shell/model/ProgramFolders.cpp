#include "shell/model/ProgramFolders.h"

#include "store/DataStore.h"
#include "store/Log.h"
#include "store/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QDir::cleanPath on bytes: only '/' and '.' matter to it, and Latin-1 keeps
// every other byte as it is.
QByteArray cleaned(const QByteArray &path)
{
    return QDir::cleanPath(QString::fromLatin1(path)).toLatin1();
}

QByteArray joined(const QByteArray &dir, const QByteArray &name)
{
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

bool isRegular(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name for the user to read; bytes that are not UTF-8 show as replacement marks.
QString shown(const QByteArray &name)
{
    return QFile::decodeName(name);
}

// The folder that holds the users' data files, by the XDG base directory
// rules: a relative XDG_DATA_HOME is no folder and is ignored. Without an
// absolute HOME to fall back on there is none: the reason goes to `fault`.
QByteArray dataHome(QString &fault)
{
    QByteArray xdg = qgetenv("XDG_DATA_HOME");
    if (xdg.startsWith('/'))
        return xdg;
    if (!xdg.isEmpty())
        qCWarning(lcFiles, "XDG_DATA_HOME is not an absolute path, ignored: %s", xdg.constData());
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return joined(home, ".local/share");
    fault = home.isEmpty()
                ? QStringLiteral("Nie można ustalić katalogu danych: zmienna HOME nie jest ustawiona")
                : QStringLiteral("Nie można ustalić katalogu danych: zmienna HOME nie jest ścieżką "
                                 "bezwzględną (%1)")
                      .arg(shown(home));
    if (!xdg.isEmpty())
        fault += QStringLiteral(", a względna ścieżka XDG_DATA_HOME (%1) jest pomijana").arg(shown(xdg));
    fault += QLatin1Char('.');
    qCWarning(lcFiles, "no data folder: %s", qUtf8Printable(fault));
    return {};
}

// Makes `dir` and the folders above it that are missing, as mkdir -p does.
// `made` tells whether `dir` itself was made. Returns what stands in the way.
QString makeFolder(const QByteArray &dir, bool &made)
{
    made = false;
    // `at`: the folder on the way where it failed.
    const auto fault = [&dir](int err, const QByteArray &at, const QString &detail = {}) {
        QString text =
            QStringLiteral("Nie można utworzyć katalogu danych %1: %2").arg(shown(dir), qt_error_string(err));
        if (!detail.isEmpty())
            text += QStringLiteral(" (%1)").arg(detail);
        else if (at != dir)
            text += QStringLiteral(" (%1)").arg(shown(at));
        return text;
    };
    for (qsizetype from = 1;;) {
        const qsizetype slash = dir.indexOf('/', from);
        const QByteArray at = slash < 0 ? dir : dir.left(slash);
        from = slash + 1;
        struct stat st;
        if (!at.endsWith('/')) {
            bool there = ::stat(at.constData(), &st) == 0;
            if (!there && errno != ENOENT)
                return fault(errno, at);
            if (!there && ::lstat(at.constData(), &st) == 0) {
                // A link to nothing: mkdir would not make its target.
                QByteArray target(PATH_MAX, '\0');
                const ssize_t n = ::readlink(at.constData(), target.data(), target.size());
                target.resize(n > 0 ? n : 0);
                return fault(
                    ENOENT, at,
                    QStringLiteral("%1 - dowiązanie do nieistniejącego %2").arg(shown(at), shown(target)));
            }
            if (!there) {
                const bool madeHere = ::mkdir(at.constData(), 0777) == 0;
                if (!madeHere && errno != EEXIST)
                    return fault(errno, at);
                // Or made by another start meanwhile.
                if (::stat(at.constData(), &st) != 0)
                    return fault(errno, at);
                made = madeHere && slash < 0;
            }
            if (!S_ISDIR(st.st_mode))
                return fault(ENOTDIR, at);
        }
        if (slash < 0)
            break;
    }
    // There, but its files cannot be reached.
    if (::access(dir.constData(), X_OK) != 0) {
        const int err = errno;
        return QStringLiteral("Brak dostępu do katalogu danych %1: %2").arg(shown(dir), qt_error_string(err));
    }
    return {};
}

// The held-open name of a folder whose name Qt cannot carry, or nothing.
QString heldOpen(const QByteArray &dir)
{
    // Never closed: the program reaches the folder through it while it runs.
    const int fd = ::open(dir.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd);
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino)
        return QString::fromLatin1(name);
    ::close(fd);
    return {};
}

} // namespace

QString ProgramFolders::reachableName(const QByteArray &dir)
{
    QString name = QFile::decodeName(dir);
    if (QFile::encodeName(name) == dir)
        return name;
    const QString held = heldOpen(dir);
    return held.isEmpty() ? name : held;
}

QByteArray ProgramFolders::runningProgramDir()
{
    // The kernel's own name of the program's file. Qt reads the same link but
    // loses the bytes that are not UTF-8, and then finds no program at all.
    QByteArray exe(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n > 0 && n < exe.size() && exe.startsWith('/')) {
        exe.resize(n);
        return cleaned(exe + "/..");
    }
    return QFile::encodeName(QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

ProgramFolders ProgramFolders::forProgramIn(const QByteArray &programDir)
{
    const QByteArray share = cleaned(programDir + "/../share/zentaro");
    if (!isRegular(joined(share, "ZTR.HLP"))) {
        ProgramFolders f = portable(reachableName(programDir));
        f.dataName = programDir;
        return f;
    }
    ProgramFolders f;
    f.installed = true;
    f.share = reachableName(share);
    f.modules = reachableName(cleaned(programDir + "/../" ZENTARO_MODULES_DIR));
    const QByteArray home = dataHome(f.dataFault);
    if (!home.isEmpty()) {
        f.dataName = joined(home, QFile::encodeName(QCoreApplication::applicationName()));
        f.data = reachableName(f.dataName);
    }
    return f;
}

ProgramFolders ProgramFolders::forProgramIn(const QString &programDir)
{
    return forProgramIn(QFile::encodeName(QDir::cleanPath(programDir)));
}

ProgramFolders ProgramFolders::portable(const QString &dir)
{
    return {dir, dir, false, {}, QFile::encodeName(dir), dir};
}

QString ProgramFolders::createDataFolder()
{
    if (!installed || dataName.isEmpty())
        return dataFault;
    bool made = false;
    dataFault = makeFolder(dataName, made);
    if (!dataFault.isEmpty()) {
        qCWarning(lcFiles, "%s", qUtf8Printable(dataFault));
        return dataFault;
    }
    // A folder with a name Qt cannot carry is reached only once it is there.
    data = reachableName(dataName);
    if (made) {
        // Each write logs its own failure.
        for (const char *name : {DataStore::NoDrawFile, DataStore::ResultsFile, DataStore::SetsFile})
            SafeFile::replaceWhole(QDir(data).filePath(QString::fromLatin1(name)), {});
    }
    return dataFault;
}
