// The data files when the disk or the process fails under them: a folder that
// takes no file, a disk that fills up in the middle of a write, a process
// killed while it saves. Each file is always the old one or the new one, whole.

#include "SmallDisk.h"
#include "TestSupport.h"

#include "app/ImportExport.h"
#include "app/Program.h"
#include "shell/model/FolderLock.h"

#include <QDir>
#include <QDirIterator>
#include <QInputDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QRegularExpression>
#include <QTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QtTest>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

using namespace ts;

namespace {

const QDateTime Friday(QDate(2026, 12, 18), QTime(20, 0));
const QStringList DataNames{"WYJATKI.DAT", "wyniki.lsz", "typy.lsz"};

// Two versions of the whole data: what is on the disk before, what a save writes.
QList<DrawResult> results(int count, int seed)
{
    QList<DrawResult> rs;
    for (int i = 0; i < count; ++i)
        rs.append(result(firstDrawDay().addDays(i), twenty(1 + (i + seed) % 80, 1 + seed % 3)));
    return rs;
}
QList<NumberSet> sets(int count, int seed)
{
    QList<NumberSet> ss;
    for (int i = 0; i < count; ++i)
        ss.append(NumberSet{QStringLiteral("Zestaw %1").arg(i + seed),
                            NumbersText::fromNumbers({1 + (i + seed) % 80, 1 + (i * 7 + 3) % 80})});
    return ss;
}

QStringList filesIn(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// The saving child: loads the folder, then writes the two versions in turn,
// each with the calls the main window makes at close, until it is killed.
int saveUntilKilled(const QString &dir)
{
    DataStore store(dir);
    if (!store.loadNoDrawDates() || !store.loadResults() || !store.loadSets())
        return 3;
    const QList<DrawResult> r[2] = {results(3000, 1), results(3000, 2)};
    const QList<NumberSet> s[2] = {sets(200, 1), sets(200, 2)};
    std::puts("ready");
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        store.results.setLoaded(r[round % 2]);
        store.numberSets.setLoaded(s[round % 2]);
        if (!store.saveResults() || !store.saveSets()
            || !store.addNoDrawDate(QDate(2000, 1, 1).addDays(round)))
            return 4;
    }
}

const QString LockText = QString::fromUtf8("Program jest już uruchomiony z tego katalogu.");
const QString FormatText = QString::fromUtf8("Brak lub niewłaściwy format pliku!");

void putLine(const QString &text)
{
    std::puts(text.toUtf8().replace('\n', " | ").constData());
    std::fflush(stdout);
}

// The starting child: the whole program on the folder, scripted; a set and
// a result are added and the program closes. What it showed goes to stdout.
int startAndReport(const QString &dir)
{
    auto shell = scriptedShell(dir, Friday);
    Program program(*shell);
    const bool started = program.start();
    putLine(started ? "started" : "ended");
    if (started) {
        shell->store.numberSets.store("Nowy", "!");
        shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        program.mainWindow->shutDown();
    }
    for (const QString &e : shell->errorsShown)
        putLine("error: " + e);
    for (const QString &e : shell->failuresReported)
        putLine("failure: " + e);
    return 0;
}

// The lock-holding child: a copy of the program running on the folder.
int holdLock(const QString &dir)
{
    QLockFile lock(QDir(dir).filePath(QString::fromLatin1(Program::LockFile)));
    if (!lock.tryLock(0))
        return 5;
    putLine("locked");
    QThread::sleep(60);
    return 0;
}

// A lock file as QLockFile writes it: the pid, the program, the host name,
// the machine's id and the boot's id, one to a line.
QByteArray lockText(qint64 pid, const QByteArray &host, const QByteArray &machine)
{
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

// A pid no process can have.
qint64 deadPid()
{
    return readBytes("/proc/sys/kernel/pid_max").trimmed().toLongLong() + 1;
}

QString takeOverQuestion(const QString &lockPath)
{
    return QString::fromUtf8(
               "Plik blokady %1 pochodzi z innego komputera lub jest uszkodzony. Jeśli program nie "
               "działa nigdzie indziej, można go przejąć. Przejąć?")
        .arg(QDir::toNativeSeparators(lockPath));
}

// A copy of the program that starts on the folder at a moment given as
// milliseconds since the epoch, taking over a doubtful lock when asked, and
// reports how it started; a copy that started runs until its input closes.
int startAt(const QString &dir, qint64 moment)
{
    auto shell = scriptedShell(dir, Friday);
    shell->confirmAnswers = {true};
    Program program(*shell);
    QThread::msleep(ulong(qMax<qint64>(0, moment - QDateTime::currentMSecsSinceEpoch())));
    const bool started = program.start();
    putLine(started ? "started" : "ended");
    for (const QString &q : shell->questionsAsked)
        putLine("asked: " + q);
    for (const QString &e : shell->errorsShown)
        putLine("error: " + e);
    putLine("done");
    if (started) {
        while (std::getchar() != EOF) {}
        program.mainWindow->shutDown();
    }
    return 0;
}

QStringList run(const QStringList &args, int timeoutMs = 20000)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return {"hung"};
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QString("failed with %1").arg(child.exitCode())};
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

struct LockHolder {
    QProcess child;
    explicit LockHolder(const QString &dir)
    {
        child.start(QCoreApplication::applicationFilePath(), {"--hold-lock", dir});
        if (!child.waitForReadyRead(20000) || child.readLine().trimmed() != "locked")
            qFatal("the lock-holding child did not start");
    }
    ~LockHolder()
    {
        child.kill();
        child.waitForFinished();
    }
};

// Every file under dir, by its path from there.
QStringList treeOf(const QString &dir)
{
    QStringList paths;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(dir).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

QMap<QString, QByteArray> contentsOf(const QString &dir)
{
    QMap<QString, QByteArray> all;
    for (const QString &name : filesIn(dir))
        all[name] = readBytes(QDir(dir).filePath(name));
    return all;
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    // A folder where no file can be created (read-only, or its disk gone):
    // the message once per file, and both files as they were.
    void folderTakesNoFileAtClose()
    {
        MainFixture f(Friday);
        f.pf.writeResults(results(3, 0));
        f.pf.writeSets(sets(2, 0));
        const QByteArray r = readBytes(f.pf.path("wyniki.lsz")), s = readBytes(f.pf.path("typy.lsz"));
        QVERIFY(f.start());
        f.shell->store.deviceFault = [](const QString &) { return SafeFile::DeviceFault{}; };
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        f.shell->store.numberSets.store("Nowy", "!");
        f.window->shutDown();
        const QString readOnlyDisk = QString::fromUtf8("Dysk tylko do odczytu");
        QCOMPARE(f.shell->errorsShown,
                 QStringList({writeError("wyniki.lsz", readOnlyDisk), writeError("typy.lsz", readOnlyDisk)}));
        QCOMPARE(readBytes(f.pf.path("wyniki.lsz")), r);
        QCOMPARE(readBytes(f.pf.path("typy.lsz")), s);
        QCOMPARE(filesIn(f.pf.dir()), QStringList({"WYJATKI.DAT", "ZTR.HLP", "typy.lsz", "wyniki.lsz"}));
    }

    // The same with the folder really read-only; root writes there all the
    // same, so the fault point above stands in for it then.
    void readOnlyFolderAtClose()
    {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder; folderTakesNoFileAtClose covers it");
        MainFixture f(Friday);
        QVERIFY(f.start());
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        f.shell->store.numberSets.store("Nowy", "!");
        QVERIFY(QFile::setPermissions(f.pf.dir(), QFile::ReadOwner | QFile::ExeOwner));
        f.window->shutDown();
        QFile::setPermissions(f.pf.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString denied = QString::fromUtf8("Brak uprawnień");
        QCOMPARE(f.shell->errorsShown,
                 QStringList({writeError("wyniki.lsz", denied), writeError("typy.lsz", denied)}));
        QCOMPARE(QFileInfo(f.pf.path("wyniki.lsz")).size(), 0);
        QCOMPARE(QFileInfo(f.pf.path("typy.lsz")).size(), 0);
    }

    // A disk that fills up after so many bytes of one file.
    // A disk that fills up after so many bytes of one file, or whose failure
    // first shows when the buffered bytes are flushed, or at the commit.
    void diskFullDuringAWrite_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<int>("stage");
        QTest::addColumn<qint64>("limit");
        // What a save writes: 16 bytes of no-draw dates, 116 of results, 96 of sets.
        const QMap<QString, QList<qint64>> cuts{{"WYJATKI.DAT", {1, 7, 8, 15}},
                                                {"wyniki.lsz", {1, 8, 28, 29, 115}},
                                                {"typy.lsz", {1, 21, 31, 32, 95}}};
        for (const QString &name : DataNames) {
            for (qint64 limit : cuts[name])
                QTest::addRow("%s after %lld bytes", qPrintable(name), limit)
                    << name << int(SafeFile::DeviceFault::Write) << limit;
            QTest::addRow("%s at the flush", qPrintable(name))
                << name << int(SafeFile::DeviceFault::Flush) << 0ll;
            QTest::addRow("%s at the commit", qPrintable(name))
                << name << int(SafeFile::DeviceFault::Commit) << 0ll;
        }
    }
    void diskFullDuringAWrite()
    {
        QFETCH(QString, full);
        QFETCH(int, stage);
        QFETCH(qint64, limit);
        ProgramFolder pf;
        pf.writeResults(results(3, 0));
        pf.writeSets(sets(2, 0));
        pf.writeNoDraw({QDate(2001, 1, 1)});
        QMap<QString, QByteArray> before;
        for (const QString &n : DataNames)
            before[n] = readBytes(pf.path(n));

        DataStore store(pf.dir());
        QVERIFY(store.loadNoDrawDates() && store.loadResults() && store.loadSets());
        store.deviceFault = [&](const QString &name) -> std::optional<SafeFile::DeviceFault> {
            if (name != full)
                return std::nullopt;
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Stage(stage), limit};
        };
        store.results.setLoaded(results(4, 5));
        store.numberSets.setLoaded(sets(3, 5));
        const bool saved[3] = {store.addNoDrawDate(QDate(2002, 2, 2)), store.saveResults(), store.saveSets()};
        for (int i = 0; i < 3; ++i) {
            const QString &n = DataNames[i];
            QCOMPARE(saved[i], n != full);
            if (n == full)
                QCOMPARE(readBytes(pf.path(n)), before[n]);
            else
                QVERIFY(readBytes(pf.path(n)) != before[n]);
        }
        QCOMPARE(filesIn(pf.dir()), QStringList({"WYJATKI.DAT", "typy.lsz", "wyniki.lsz"}));
        // Once there is room again, the next save writes it whole.
        store.deviceFault = nullptr;
        QVERIFY(store.saveResults() && store.saveSets());
        DataStore back(pf.dir());
        QVERIFY(back.loadResults() && back.loadSets());
        QCOMPARE(back.results.count(), 4);
        QCOMPARE(back.numberSets.count(), 3);
    }

    // The same on a real small disk, where one can be made (root, a tmpfs).
    void realDiskFills()
    {
        QTemporaryDir mountPoint;
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit
            || mount.exitCode() != 0)
            QSKIP("no small disk can be mounted here; diskFullDuringAWrite covers it");
        struct Unmount {
            QString path;
            ~Unmount() { QProcess::execute("umount", {path}); }
        } unmount{mountPoint.path()};
        const QString dir = mountPoint.path();
        const QByteArray old = DataFiles::encodeResults(results(1000, 0)); // 29 000 bytes
        writeBytes(QDir(dir).filePath("wyniki.lsz"), old);
        writeBytes(QDir(dir).filePath("typy.lsz"), {});
        DataStore store(dir);
        QVERIFY(store.loadResults());
        store.results.setLoaded(results(2000, 1)); // 58 000 bytes: no room beside the old file
        QVERIFY(!store.saveResults());
        QCOMPARE(readBytes(QDir(dir).filePath("wyniki.lsz")), old);
        QCOMPARE(filesIn(dir), QStringList({"typy.lsz", "wyniki.lsz"}));
        // A small file still fits and is written.
        store.numberSets.setLoaded(sets(3, 0));
        QVERIFY(store.saveSets());
        QCOMPARE(readBytes(QDir(dir).filePath("typy.lsz")), DataFiles::encodeSets(sets(3, 0)));
    }

    // A damaged file is kept before it is written over; when even the copy
    // does not fit, the damaged file stays and nothing half-copied is left.
    void diskFullWhileKeepingADamagedFile()
    {
        MainFixture f(Friday);
        const QByteArray damaged = DataFiles::encodeResults(results(2, 0)) + "xyz";
        writeBytes(f.pf.path("wyniki.lsz"), damaged);
        QVERIFY(f.start());
        QCOMPARE(f.shell->errorsShown,
                 QStringList{QString::fromUtf8("Brak lub niewłaściwy format pliku!\nPlik: wyniki.lsz")});
        f.shell->errorsShown.clear();
        f.shell->store.deviceFault = [](const QString &name) -> std::optional<SafeFile::DeviceFault> {
            if (!name.endsWith(".kopia"))
                return std::nullopt;
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Write, 10};
        };
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(4)));
        QVERIFY(!f.shell->store.saveResults());
        QCOMPARE(readBytes(f.pf.path("wyniki.lsz")), damaged);
        QCOMPARE(filesIn(f.pf.dir()), QStringList({"WYJATKI.DAT", "ZTR.HLP", "typy.lsz", "wyniki.lsz"}));

        // With room again the close keeps the damaged file whole and writes the new one.
        f.shell->store.deviceFault = nullptr;
        f.window->shutDown();
        QVERIFY(f.shell->errorsShown.isEmpty());
        const QStringList kept = QDir(f.pf.dir()).entryList({"wyniki.lsz.*.kopia"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readBytes(f.pf.path(kept.first())), damaged);
        DataStore back(f.pf.dir());
        QVERIFY(back.loadResults());
        QCOMPARE(back.results.count(), 3);
    }

    // A full disk and a small file: however small, the write fails (a
    // buffered writer would only find out at its flush), the old file stays
    // whole, and the user is told why.
    void fullDiskKeepsSmallFiles_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("20 sets at close") << "sets";
        QTest::newRow("short results file at close") << "results";
        QTest::newRow("a day voided") << "voided";
        QTest::newRow("the backup of a damaged file") << "backup";
        QTest::newRow("an export") << "export";
    }
    void fullDiskKeepsSmallFiles()
    {
        QFETCH(QString, action);
        SmallDisk disk("256k");
        if (!disk.mounted)
            QSKIP("no small disk can be mounted here; diskFullDuringAWrite covers it with the fault point");
        writeBytes(disk.path("ZTR.HLP"), "<html></html>");
        writeBytes(disk.path("WYJATKI.DAT"), DataFiles::encodeNoDrawDates({QDate(2001, 1, 1)}));
        const QByteArray resultsBytes = DataFiles::encodeResults(results(3, 0));
        writeBytes(disk.path("wyniki.lsz"), action == "backup" ? resultsBytes + "xyz" : resultsBytes);
        writeBytes(disk.path("typy.lsz"), DataFiles::encodeSets(sets(20, 0))); // 640 bytes
        writeBytes(disk.path("stare.ZTR"), "dawne wyniki");

        auto shell = scriptedShell(disk.dir(), Friday);
        MainWindow window(*shell);
        QVERIFY(window.startUp());
        shell->errorsShown.clear();
        disk.fill();
        const auto before = contentsOf(disk.dir());
        // The log says which file and the system's reason.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^cannot write .*: No space left on device$"));

        if (action == "sets")
            shell->store.numberSets.store("Nowy", "!");
        else if (action == "results" || action == "backup")
            shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        if (action == "voided") {
            QVERIFY(!shell->store.addNoDrawDate(QDate(2002, 2, 2)));
        } else if (action == "export") {
            shell->fileAnswers << disk.path("stare.ZTR");
            exportResults(*shell);
        } else {
            window.shutDown();
        }
        const QString full = QString::fromUtf8("Brak miejsca na dysku");
        const QMap<QString, QString> shown{
            {"sets", writeError("typy.lsz", full)},
            {"results", writeError("wyniki.lsz", full)},
            {"backup", writeError("wyniki.lsz", QString::fromUtf8("Nie można zachować kopii jego poprzedniej "
                                                                  "treści: Brak miejsca na dysku"))},
            {"export", writeError("stare.ZTR", full)}};
        if (action != "voided")
            QCOMPARE(shell->errorsShown, QStringList{shown[action]});
        QCOMPARE(contentsOf(disk.dir()), before);
    }

    // Something other than a file in a file's place: the start neither hangs
    // nor runs out of memory, the file is taken as unreadable with the message
    // of its kind (in the lock's place: as a lock another copy holds), and
    // nothing is written over it. Each start runs in a child,
    // so that a hang fails the row instead of the whole run.
    void notAFileInAFilesPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("shown");
        const QString notAFile = QString::fromUtf8("To nie jest zwykły plik");
        const auto refused = [&](const QString &name) {
            return QStringList{"started",
                               "error: " + FormatText + " | Plik: " + name + " | " + name + ": " + notAFile,
                               "error: " + writeError(name, notAFile).replace('\n', " | ")};
        };
        const QMap<QString, QStringList> shown{
            {"WYJATKI.DAT", {"ended", "error: " + FormatText + " | Plik: WYJATKI.DAT | " + notAFile}},
            {"wyniki.lsz", refused("wyniki.lsz")},
            {"typy.lsz", refused("typy.lsz")},
            {"ZTR.HLP", {"started", "error: Brak pliku pomocy - ZTR.HLP"}},
            {"dealer.txt", {"started", "error: Nie można otworzyć pliku %1: to nie jest zwykły plik"}},
            {"zentaro.lock", {"ended", "error: " + LockText}},
        };
        for (const char *file :
             {"WYJATKI.DAT", "wyniki.lsz", "typy.lsz", "ZTR.HLP", "dealer.txt", "zentaro.lock"})
            for (const char *kind : {"FIFO", "/dev/zero", "/dev/urandom", "folder"})
                QTest::addRow("%s: %s", file, kind) << QString(file) << QString(kind) << shown[file];
    }
    void notAFileInAFilesPlace()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QStringList, shown);
        ProgramFolder pf;
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        pf.writeResults(results(3, 0));
        pf.writeSets(sets(2, 0));
        QFile::remove(pf.path(file));
        std::unique_ptr<Fifo> fifo;
        if (kind == "FIFO")
            fifo = std::make_unique<Fifo>(pf.path(file));
        else if (kind == "folder")
            QVERIFY(QDir(pf.dir()).mkdir(file));
        else
            QVERIFY(QFile::link(kind, pf.path(file)));

        QElapsedTimer spent;
        spent.start();
        const QStringList got = run({"--start", pf.dir()});
        if (file == "dealer.txt")
            shown.last() = shown.last().arg(pf.path(file));
        // A link to a device is refused as a link to what is no data file.
        if (kind.startsWith("/dev/") && file.endsWith(".lsz"))
            shown.last() =
                "error: "
                + writeError(file, QString::fromUtf8("%1 jest dowiązaniem do pliku %2, który nie został "
                                                     "wczytany jako plik danych.")
                                       .arg(pf.path(file), kind))
                      .replace('\n', " | ");
        QCOMPARE(got, shown);
        QVERIFY(!fifo || !fifo->rescued());
        QVERIFY2(spent.elapsed() < 10000, qPrintable(QString("%1 ms").arg(spent.elapsed())));
        // Still what it was.
        const QFileInfo now(pf.path(file));
        QVERIFY(now.exists() && !now.isFile());
        if (kind.startsWith("/dev/"))
            QCOMPARE(now.symLinkTarget(), kind);
    }

    // One copy at a time on a folder: a second start shows why and ends
    // before it has read or written anything; the lock of a copy that was
    // killed is taken over; another folder is no concern of the lock.
    void secondCopyOnTheSameFolder_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("starts");
        QTest::newRow("a copy runs on this folder") << "running" << false;
        QTest::newRow("the copy on this folder was killed") << "killed" << true;
        QTest::newRow("a copy runs on another folder") << "other folder" << true;
    }
    void secondCopyOnTheSameFolder()
    {
        QFETCH(QString, holder);
        QFETCH(bool, starts);
        ProgramFolder pf, other;
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        pf.writeSets(sets(2, 0));
        LockHolder copy(holder == "other folder" ? other.dir() : pf.dir());
        if (holder == "killed") {
            copy.child.kill();
            QVERIFY(copy.child.waitForFinished());
        }
        const auto before = contentsOf(pf.dir());
        const QDateTime setsTime = QFileInfo(pf.path("typy.lsz")).lastModified();

        auto shell = scriptedShell(pf.dir(), Friday);
        {
            Program program(*shell);
            QCOMPARE(program.start(), starts);
            if (starts) {
                QVERIFY(shell->errorsShown.isEmpty());
                QVERIFY(program.mainWindow);
                return;
            }
            QCOMPARE(shell->errorsShown, QStringList{LockText});
            QVERIFY(!program.mainWindow);
        }
        QCOMPARE(contentsOf(pf.dir()), before);
        QCOMPARE(QFileInfo(pf.path("typy.lsz")).lastModified(), setsTime);
    }

    // A lock file that cannot be proven live: one written on another machine
    // (a portable folder carried from a computer where the program crashed),
    // or an empty or unreadable one (a start cut off in its first moments).
    // The user is asked; OK takes it over, Cancel ends the program before
    // anything is read or written. A lock of this machine is judged without
    // a question: a process that is gone loses it, one that runs keeps it,
    // and so does a copy that has made its lock file and is still writing it.
    void doubtfulLockFiles_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("outcome");
        const QByteArray host = QSysInfo::machineHostName().toUtf8(), machine = QSysInfo::machineUniqueId();
        const qint64 ours = QCoreApplication::applicationPid();
        const QByteArray other = "0123456789abcdef0123456789abcdef";
        const QList<std::pair<const char *, QByteArray>> doubtful{
            {"empty", ""},
            {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
            {"another machine, its process gone", lockText(deadPid(), "inny-komputer", other)},
            {"another machine, a pid that runs here", lockText(ours, "inny-komputer", other)},
            {"another machine of this name", lockText(ours, host, other)},
            {"another machine, as an older Qt wrote it",
             QByteArray::number(ours) + "\nzentaro\ninny-komputer\n"},
        };
        for (const auto &[name, lock] : doubtful) {
            QTest::addRow("%s, OK", name) << lock << "a minute ago" << true << true << "started";
            QTest::addRow("%s, Cancel", name) << lock << "a minute ago" << false << true << "cancelled";
        }
        QTest::newRow("this machine, its process gone")
            << lockText(deadPid(), host, machine) << "a minute ago" << true << false << "started";
        QTest::newRow("this machine, its process runs")
            << lockText(ours, host, machine) << "a minute ago" << true << false << "held";
        QTest::newRow("empty, just made") << QByteArray() << "now" << true << true << "started";
        QTest::newRow("empty, written by a starting copy")
            << lockText(ours, host, machine) << "written after 300 ms" << true << false << "held";
        QTest::newRow("empty, held by a starting copy")
            << QByteArray() << "held locked" << true << false << "held";
    }
    void doubtfulLockFiles()
    {
        QFETCH(QByteArray, lock);
        QFETCH(QString, made);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(QString, outcome);
        ProgramFolder pf;
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        pf.writeSets(sets(2, 0));
        const QString lockPath = pf.path(QString::fromLatin1(Program::LockFile));
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadWrite | QIODevice::NewOnly));
        std::thread writer;
        const auto joinWriter = qScopeGuard([&writer] {
            if (writer.joinable())
                writer.join();
        });
        if (made == "written after 300 ms") {
            writer = std::thread([&lockFile, lock] {
                QThread::msleep(300);
                lockFile.write(lock);
                lockFile.flush();
            });
        } else {
            lockFile.write(lock);
            lockFile.flush();
            if (made == "a minute ago")
                QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                             QFileDevice::FileModificationTime));
            else if (made == "held locked")
                QCOMPARE(::flock(lockFile.handle(), LOCK_EX | LOCK_NB), 0);
        }
        const auto before = contentsOf(pf.dir());

        auto shell = scriptedShell(pf.dir(), Friday);
        shell->confirmAnswers = {answer};
        {
            Program program(*shell);
            QElapsedTimer spent;
            spent.start();
            QCOMPARE(program.start(), outcome == "started");
            QVERIFY2(spent.elapsed() < 3000, qPrintable(QString("%1 ms").arg(spent.elapsed())));
            QCOMPARE(shell->questionsAsked, asked ? QStringList{takeOverQuestion(lockPath)} : QStringList());
            QCOMPARE(shell->errorsShown, outcome == "held" ? QStringList{LockText} : QStringList());
            if (outcome == "started") {
                QVERIFY(program.mainWindow);
                // The lock is this copy's now, and nothing else was left beside it.
                qint64 pid = 0;
                QVERIFY(QLockFile(lockPath).getLockInfo(&pid, nullptr, nullptr));
                QCOMPARE(pid, QCoreApplication::applicationPid());
                QVERIFY(!QFileInfo::exists(lockPath + ".rmlock"));
                return;
            }
            QVERIFY(!program.mainWindow);
        }
        // The lock found is still there, as its owner wrote it, and nothing
        // else was written.
        if (writer.joinable())
            writer.join();
        QCOMPARE(readBytes(lockPath), lock);
        const auto after = contentsOf(pf.dir());
        QCOMPARE(after.keys(), before.keys());
        for (const QString &name : DataNames)
            QCOMPARE(after.value(name), before.value(name));
    }

    // The user's leave is for the lock file asked about: a copy that took the
    // folder while the question was open keeps its lock.
    void takeOverSparesALockTakenMeanwhile()
    {
        ProgramFolder pf;
        const QString lockPath = pf.path(QString::fromLatin1(Program::LockFile));
        QFile damaged(lockPath);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        QVERIFY(damaged.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                    QFileDevice::FileModificationTime));
        damaged.close();
        FolderLock lock(lockPath);
        QCOMPARE(lock.lock(), FolderLock::Result::Doubtful);
        QCOMPARE(lock.owner(), FolderLock::Owner::Damaged);

        QVERIFY(QFile::remove(lockPath));
        LockHolder copy(pf.dir());
        const QByteArray held = readBytes(lockPath);
        QCOMPARE(lock.takeOver(), FolderLock::Result::Held);
        QCOMPARE(readBytes(lockPath), held);
        QCOMPARE(copy.child.state(), QProcess::Running);
    }

    // Copies of the program started at the same moment on one folder: only
    // one of them runs, on a clean folder and where each copy takes over the
    // damaged lock it finds; none is asked about a lock another copy is still
    // writing.
    void copiesStartingAtOnce_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("a clean folder") << "clean";
        QTest::newRow("a damaged lock, taken over by each copy asked") << "damaged";
    }
    void copiesStartingAtOnce()
    {
        QFETCH(QString, folder);
        constexpr int Copies = 4;
        for (int round = 0; round < 3; ++round) {
            ProgramFolder pf;
            writeBytes(pf.path("ZTR.HLP"), "<html></html>");
            writeBytes(pf.path("dealer.txt"), "Zentaro\n");
            const QString lockPath = pf.path(QString::fromLatin1(Program::LockFile));
            if (folder == "damaged") {
                writeBytes(lockPath, "");
                QFile lock(lockPath);
                QVERIFY(lock.open(QIODevice::ReadWrite));
                QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                         QFileDevice::FileModificationTime));
            }
            std::vector<std::unique_ptr<QProcess>> copies;
            const auto cleanup = qScopeGuard([&copies] {
                for (auto &copy : copies) {
                    copy->closeWriteChannel();
                    if (!copy->waitForFinished(10000))
                        copy->kill();
                    copy->waitForFinished();
                }
            });
            const qint64 moment = QDateTime::currentMSecsSinceEpoch() + 1500;
            for (int i = 0; i < Copies; ++i) {
                copies.push_back(std::make_unique<QProcess>());
                copies.back()->start(QCoreApplication::applicationFilePath(),
                                     {"--start-at", pf.dir(), QString::number(moment)});
            }
            QStringList started, ended;
            for (auto &copy : copies) {
                QStringList lines;
                while (!lines.contains("done") && copy->waitForReadyRead(20000))
                    while (copy->canReadLine())
                        lines.append(QString::fromUtf8(copy->readLine()).trimmed());
                QVERIFY2(lines.contains("done"), qPrintable(lines.join(" / ")));
                (lines.first() == "started" ? started : ended).append(lines.join(" / "));
            }
            QVERIFY2(started.size() == 1, qPrintable(started.join("\n") + "\n" + ended.join("\n")));
            const QString asked = "asked: " + takeOverQuestion(lockPath);
            for (const QString &copy : ended) {
                QVERIFY2(copy.endsWith("error: " + LockText + " / done"), qPrintable(copy));
                if (folder == "clean")
                    QVERIFY2(!copy.contains(asked), qPrintable(copy));
            }
        }
    }

    // No lock file can be made on the folder (a read-only disk, a full one):
    // the program says that a second copy will not be stopped, and why, and
    // goes on with what it can read.
    void noLockFileCanBeMade_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only disk") << "read-only" << QString::fromUtf8("Dysk tylko do odczytu");
        QTest::newRow("full disk") << "full" << QString::fromUtf8("Brak miejsca na dysku");
    }
    void noLockFileCanBeMade()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        SmallDisk small("1m");
        if (!small.mounted)
            QSKIP("no small disk can be mounted here");
        writeBytes(small.path("ZTR.HLP"), "<html></html>");
        writeBytes(small.path("dealer.txt"), "Zentaro\n");
        writeBytes(small.path("WYJATKI.DAT"), DataFiles::encodeNoDrawDates({QDate(2001, 1, 1)}));
        writeBytes(small.path("wyniki.lsz"), DataFiles::encodeResults(results(3, 0)));
        writeBytes(small.path("typy.lsz"), DataFiles::encodeSets(sets(2, 0)));
        if (disk == "full")
            small.fill();
        else if (QProcess::execute("mount", {"-o", "remount,ro", small.dir()}) != 0)
            QSKIP("the small disk cannot be made read-only here");
        const QStringList files = filesIn(small.dir());

        auto shell = scriptedShell(small.dir(), Friday);
        Program program(*shell);
        QVERIFY(program.start());
        const QString lockPath = QDir::toNativeSeparators(small.path(QString::fromLatin1(Program::LockFile)));
        QCOMPARE(shell->infosShown,
                 QStringList{
                     QString::fromUtf8("Nie można utworzyć pliku blokady %1: %2. Drugi egzemplarz programu "
                                       "uruchomiony na tym katalogu nie zostanie zatrzymany.")
                         .arg(lockPath, reason)});
        QVERIFY2(shell->errorsShown.isEmpty(), qPrintable(shell->errorsShown.join(" | ")));
        QCOMPARE(shell->store.results.count(), 3);
        QCOMPARE(shell->store.numberSets.count(), 2);
        QCOMPARE(filesIn(small.dir()), files);
    }

    // The real program twice on one folder: the second shows its box and,
    // asked to end (SIGTERM) while the box is open, ends with code 0, having
    // written nothing; the first still runs and ends the same way.
    void secondRealCopyEndsOnItsBox()
    {
        ProgramFolder pf;
        for (const char *f : {"ZTR.HLP", "dealer.txt"})
            writeBytes(pf.path(f), "Zentaro\n");
        pf.writeSets(sets(2, 0));
        const QString program = pf.path("zentaro");
        QVERIFY(QFile::copy(QStringLiteral(ZENTARO_PROGRAM), program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess first, second;
        for (QProcess *p : {&first, &second})
            p->setProcessEnvironment(env);
        // Whatever fails below, no copy is left running.
        const auto cleanup = qScopeGuard([&] {
            for (QProcess *p : {&first, &second})
                if (p->state() != QProcess::NotRunning) {
                    p->kill();
                    p->waitForFinished();
                }
        });
        first.start(program, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pf.path("zentaro.lock")), 20000);
        const auto before = contentsOf(pf.dir());
        second.start(program, {});
        QVERIFY(second.waitForStarted());
        QVERIFY(!second.waitForFinished(1500)); // its box waits for an answer
        for (QProcess *p : {&second, &first}) {
            p->terminate();
            QVERIFY(p->waitForFinished(10000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            if (p == &second)
                QCOMPARE(contentsOf(pf.dir()), before);
        }
        QVERIFY(!QFileInfo::exists(pf.path("zentaro.lock")));
    }

    // The real program installed, its help in ../share/zentaro: the first
    // start makes the data folder in the user's home with the three files
    // empty and holds its lock there; nothing else is written, the
    // installation's folders least of all, nor the folder it was started
    // from. A relative XDG_DATA_HOME is no folder; one named in other bytes
    // than UTF-8 is a folder like any other.
    void installedRealProgramKeepsItsDataInTheHome_data()
    {
        QTest::addColumn<QByteArray>("xdg");  // null: unset; "@" is the test's folder
        QTest::addColumn<QByteArray>("data"); // under the test's folder
        QTest::newRow("XDG_DATA_HOME unset") << QByteArray() << QByteArray("home/.local/share/Zentaro");
        QTest::newRow("XDG_DATA_HOME relative")
            << QByteArray("rel/data") << QByteArray("home/.local/share/Zentaro");
        QTest::newRow("XDG_DATA_HOME in other bytes")
            << QByteArray("@/home/dane \xb3\xf3") << QByteArray("home/dane \xb3\xf3/Zentaro");
    }
    void installedRealProgramKeepsItsDataInTheHome()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, data);
        QTemporaryDir root;
        const QDir top(root.path());
        const QByteArray rootName = QFile::encodeName(root.path());
        for (const char *dir : {"usr/bin", "usr/share/zentaro", "home", "start"})
            QVERIFY(top.mkpath(dir));
        for (const char *f : {"ZTR.HLP", "dealer.txt"})
            writeBytes(top.filePath(QStringLiteral("usr/share/zentaro/") + f), "Zentaro\n");
        const QString program = top.filePath("usr/bin/zentaro");
        QVERIFY(QFile::copy(QStringLiteral(ZENTARO_PROGRAM), program));
        const QStringList installation = treeOf(root.path());
        const QByteArray dataName = rootName + '/' + data;
        // QTemporaryDir cannot remove a folder named in other bytes.
        const auto removal =
            qScopeGuard([&] { std::filesystem::remove_all((rootName + "/home").toStdString()); });

        // Set here and inherited: a QProcessEnvironment carries only UTF-8.
        EnvironmentVariable xdgSetting("XDG_DATA_HOME", xdg.isNull() ? xdg : xdg.replace('@', rootName));
        EnvironmentVariable homeSetting("HOME", QFile::encodeName(top.filePath("home")));
        EnvironmentVariable platform("QT_QPA_PLATFORM", "offscreen");
        EnvironmentVariable leaks("ASAN_OPTIONS", "detect_leaks=0");
        QProcess copy;
        copy.setWorkingDirectory(top.filePath("start"));
        const auto cleanup = qScopeGuard([&] {
            if (copy.state() != QProcess::NotRunning) {
                copy.kill();
                copy.waitForFinished();
            }
        });
        copy.start(program, {});
        QTRY_VERIFY_WITH_TIMEOUT(existsRaw(dataName + "/zentaro.lock"), 20000);
        copy.terminate();
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);

        // A folder named in other bytes is out of the listing's reach: its files are looked at by their
        // bytes.
        const bool listed = QFile::encodeName(QFile::decodeName(data)) == data;
        QStringList expected = installation;
        for (const QString &name : DataNames) {
            if (listed)
                expected.append(QFile::decodeName(data) + '/' + name);
            QVERIFY(existsRaw(dataName + '/' + name.toLatin1()));
            QCOMPARE(readRaw(dataName + '/' + name.toLatin1()), QByteArray());
        }
        expected.sort();
        QCOMPARE(treeOf(root.path()), expected);
    }

    // The real program in a portable folder named in other bytes than UTF-8
    // (started through a link with a UTF-8 name, as the test can only name
    // it so; the program sees its true name): it holds its lock and keeps its
    // data there, never in the folder it was started from.
    void realProgramInAFolderNamedInOtherBytes()
    {
        QTemporaryDir root;
        const QDir top(root.path());
        const QByteArray folder = QFile::encodeName(root.path())
                                  + "/Gry \xb3\xf3"
                                    "d\xbc";
        const auto removal = qScopeGuard([&] { std::filesystem::remove_all(folder.toStdString()); });
        std::filesystem::create_directories(folder.toStdString());
        std::filesystem::copy_file(QFile::encodeName(QStringLiteral(ZENTARO_PROGRAM)).toStdString(),
                                   (folder + "/zentaro").toStdString());
        writeRaw(folder + "/ZTR.HLP", "<html></html>");
        for (const QString &name : DataNames)
            writeRaw(folder + '/' + name.toLatin1(), {});
        QCOMPARE(::symlink(folder.constData(), QFile::encodeName(top.filePath("gry")).constData()), 0);
        QVERIFY(top.mkpath("start"));

        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        copy.setProcessEnvironment(env);
        copy.setWorkingDirectory(top.filePath("start"));
        const auto cleanup = qScopeGuard([&] {
            if (copy.state() != QProcess::NotRunning) {
                copy.kill();
                copy.waitForFinished();
            }
        });
        copy.start(top.filePath("gry/zentaro"), {});
        QTRY_VERIFY_WITH_TIMEOUT(existsRaw(folder + "/zentaro.lock"), 20000);
        QCOMPARE(treeOf(top.filePath("start")), QStringList{});
        copy.terminate();
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        QVERIFY(!existsRaw(folder + "/zentaro.lock"));
    }

    // Asked to end while a box is open: the box takes its cancel answer, the
    // command that opened it finishes, and the program closes the normal
    // way, writing what changed.
    void terminationWhileABoxIsOpen()
    {
        ProgramFolder pf;
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        Shell shell(pf.dir());
        shell.clock.setFixed(Friday);
        TerminationSignals termination;
        MainWindow window(shell);
        QVERIFY(window.startUp());
        termination.setMainWindow(&window);
        window.show();
        shell.store.numberSets.store("Nowy", "!");
        QTimer::singleShot(200, [] { ::raise(SIGTERM); });
        // Should the box stay, it is closed later, and the test fails instead of waiting.
        QTimer::singleShot(8000, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        QElapsedTimer spent;
        spent.start();
        QVERIFY(!shell.dialogs().askConfirm(QStringLiteral("Kasować?")));
        QVERIFY2(spent.elapsed() < 5000, qPrintable(QString("%1 ms").arg(spent.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(window.closed(), 2000);
        QCOMPARE(readBytes(pf.path("typy.lsz")), DataFiles::encodeSets({NumberSet{"Nowy", "!"}}));
    }

    // Changes are written a short while after the last one, without a close:
    // a lost display or a kill loses seconds, not a session. The close then
    // has nothing left to write.
    void changesAreWrittenWithoutAClose()
    {
        MainFixture f(Friday);
        QVERIFY(f.start());
        f.window->findChild<QTimer *>("writeTimer")->setInterval(300);
        f.shell->store.numberSets.store("Nowy", "!");
        QTest::qWait(150);
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        QTest::qWait(200); // less than the delay after the last change
        QCOMPARE(readBytes(f.pf.path("typy.lsz")), QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(readBytes(f.pf.path("typy.lsz")),
                                  DataFiles::encodeSets({NumberSet{"Nowy", "!"}}), 3000);
        QCOMPARE(readBytes(f.pf.path("wyniki.lsz")),
                 DataFiles::encodeResults({result(QDate(2026, 12, 17), twenty(9))}));
        QVERIFY(!f.shell->store.setsUnwritten() && !f.shell->store.resultsUnwritten());
        const QDateTime written = QFileInfo(f.pf.path("typy.lsz")).lastModified();
        QTest::qWait(20);
        f.window->shutDown();
        QCOMPARE(QFileInfo(f.pf.path("typy.lsz")).lastModified(), written);
        QVERIFY(f.shell->errorsShown.isEmpty());
    }

    // A file that cannot be written is reported once, not at every change;
    // once written again, a new failure is reported again.
    void aWriteFailureIsReportedOnce()
    {
        MainFixture f(Friday);
        QVERIFY(f.start());
        f.window->findChild<QTimer *>("writeTimer")->setInterval(50);
        bool full = true;
        f.shell->store.deviceFault = [&full](const QString &name) -> std::optional<SafeFile::DeviceFault> {
            if (!full || name != "typy.lsz")
                return std::nullopt;
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Flush};
        };
        for (int i = 0; i < 3; ++i) {
            f.shell->store.numberSets.store(QString("Zestaw %1").arg(i), "!");
            QTRY_VERIFY(!f.window->findChild<QTimer *>("writeTimer")->isActive());
        }
        const QString noRoom = writeError("typy.lsz", QString::fromUtf8("Brak miejsca na dysku"));
        QCOMPARE(f.shell->errorsShown, QStringList{noRoom});
        QCOMPARE(readBytes(f.pf.path("typy.lsz")), QByteArray());
        full = false;
        f.shell->store.numberSets.store("Zestaw 3", "!");
        QTRY_VERIFY(!f.shell->store.setsUnwritten());
        full = true;
        f.shell->store.numberSets.store("Zestaw 4", "!");
        f.window->shutDown();
        QCOMPARE(f.shell->errorsShown, QStringList({noRoom, noRoom}));
        QCOMPARE(readBytes(f.pf.path("typy.lsz")).size(), 4 * DataFiles::SetRecordSize);
    }

    // A read that fails, or ends before the size, in the middle of a data
    // file or just before its last record: the user is told which file and
    // why, the records read stay, and the file is never written over from the
    // cut list unless its whole content was kept first. Where even the copy
    // cannot be read whole, the file stays as it is for the run, and the
    // close offers another folder for the lists.
    void readFaultNeverCutsAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("at"); // the record where reads stop
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("persists"); // the fault is still there for the copy
        const QMap<QString, int> records{{"wyniki.lsz", 300}, {"typy.lsz", 200}, {"WYJATKI.DAT", 100}};
        for (const QString &file : DataNames) {
            const int n = records[file];
            for (bool persists : {true, false}) {
                if (file == "WYJATKI.DAT" && !persists)
                    continue; // the start ends either way
                const char *lasting = persists ? "lasting" : "passing";
                QTest::addRow("%s: read error in the middle, %s", qPrintable(file), lasting)
                    << file << n / 2 << int(SafeFile::ReadFault::Error) << persists;
                QTest::addRow("%s: ends before the last record, %s", qPrintable(file), lasting)
                    << file << n - 1 << int(SafeFile::ReadFault::Short) << persists;
            }
        }
    }
    void readFaultNeverCutsAFile()
    {
        QFETCH(QString, file);
        QFETCH(int, at);
        QFETCH(int, kind);
        QFETCH(bool, persists);
        const QMap<QString, int> recordSize{{"wyniki.lsz", DataFiles::ResultRecordSize},
                                            {"typy.lsz", DataFiles::SetRecordSize},
                                            {"WYJATKI.DAT", DataFiles::NoDrawRecordSize}};
        MainFixture f(Friday);
        f.pf.writeResults(results(300, 0));
        f.pf.writeSets(sets(200, 0));
        QList<QDate> voided;
        for (int i = 0; i < 100; ++i)
            voided.append(QDate(2000, 1, 3).addDays(7 * i));
        f.pf.writeNoDraw(voided);
        const auto before = contentsOf(f.pf.dir());
        const QByteArray original = before[file];
        int opens = 0;
        SafeFile::setReadFault([&](const QString &name) -> std::optional<SafeFile::ReadFault> {
            if (name != file || (!persists && opens++ > 0))
                return std::nullopt;
            return SafeFile::ReadFault{qint64(at) * recordSize[file], SafeFile::ReadFault::Kind(kind)};
        });
        struct NoFault {
            ~NoFault() { SafeFile::setReadFault(nullptr); }
        } noFault;
        const QString reason =
            kind == SafeFile::ReadFault::Error
                ? QString::fromUtf8("Błąd wejścia/wyjścia (uszkodzony nośnik lub przerwane "
                                    "połączenie)")
                : QString::fromUtf8("odczytano tylko %1 z %2 bajtów")
                      .arg(qint64(at) * recordSize[file])
                      .arg(original.size());
        if (file == "WYJATKI.DAT") {
            QVERIFY(!f.start());
            QCOMPARE(f.shell->errorsShown, QStringList{FormatText + "\nPlik: WYJATKI.DAT\n" + reason});
            QCOMPARE(contentsOf(f.pf.dir()), before);
            return;
        }
        QVERIFY(f.start());
        QCOMPARE(f.shell->errorsShown,
                 QStringList{FormatText + "\nPlik: " + file + "\n" + file + ": " + reason});
        QCOMPARE(file == "typy.lsz" ? f.shell->store.numberSets.count() : f.shell->store.results.count(), at);
        f.shell->errorsShown.clear();

        f.shell->store.numberSets.store("Nowy", "!");
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));
        f.window->writeChanges();
        const QStringList kept = QDir(f.pf.dir()).entryList({file + ".*.kopia"}, QDir::Files | QDir::Hidden);
        if (!persists) {
            // The whole original is kept first, and the user is told where.
            QCOMPARE(kept.size(), 1);
            QCOMPARE(readBytes(f.pf.path(kept.first())), original);
            QVERIFY(f.shell->errorsShown.isEmpty());
            QCOMPARE(
                f.shell->infosShown,
                QStringList{QString::fromUtf8("Plik %1 nie został wczytany w całości. Zanim zapisano go na "
                                              "nowo, jego poprzednią treść zachowano w pliku %2.")
                                .arg(file, f.pf.path(kept.first()))});
            QCOMPARE(readBytes(f.pf.path(file)).size(), (at + 1) * recordSize[file]);
            return;
        }
        // No copy of a part is called a copy, and the file stays as it was,
        // even once the device reads again.
        const QString unwritable = writeError(
            file, QString::fromUtf8("Nie można odczytać go w całości, by zachować kopię (%1). Do końca pracy "
                                    "programu plik nie będzie zapisywany.")
                      .arg(reason));
        QVERIFY(kept.isEmpty());
        QCOMPARE(f.shell->errorsShown, QStringList{unwritable});
        QCOMPARE(readBytes(f.pf.path(file)), original);
        SafeFile::setReadFault(nullptr);
        f.shell->store.numberSets.store("Drugi", "!\"");
        f.shell->store.results.append(result(QDate(2026, 12, 18), twenty(11)));
        f.window->writeChanges();
        QCOMPARE(f.shell->errorsShown, QStringList{unwritable});
        QCOMPARE(readBytes(f.pf.path(file)), original);

        // At the close the user saves the lists elsewhere.
        QTemporaryDir elsewhere;
        f.shell->confirmAnswers << true;
        f.shell->fileAnswers << elsewhere.path();
        f.window->shutDown();
        QCOMPARE(f.shell->errorsShown, QStringList({unwritable, unwritable}));
        QVERIFY(!f.window->dataLostAtClose());
        // What was saved is a part of the file, and the user is told not to put it in its place.
        QCOMPARE(
            f.shell->infosShown.last(),
            QString::fromUtf8("Niezapisane dane zapisano w katalogu %1 (%2). Plik %3 nie został wczytany w "
                              "całości: zapisano tylko wczytaną część ze zmianami, więc nie zastępuj nim "
                              "oryginału.")
                .arg(elsewhere.path(), file, file));
        QCOMPARE(readBytes(f.pf.path(file)), original);
        DataStore saved(elsewhere.path());
        if (file == "typy.lsz") {
            QVERIFY(saved.loadSets());
            QCOMPARE(saved.numberSets.count(), at + 2);
        } else {
            QVERIFY(saved.loadResults());
            QCOMPARE(saved.results.count(), at + 2);
        }
    }

    // The close tries every list not yet written again and reports each file
    // that still fails, also one the timed write reported before; rather than
    // lose them, the user may save them in another folder.
    void closeWithListsUnwritten_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("badFolderFirst");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved elsewhere") << QList<bool>{true} << false << true;
        QTest::newRow("a folder that takes no file, then one that does")
            << QList<bool>{true, true} << true << true;
        QTest::newRow("declined") << QList<bool>{} << false << false;
    }
    void closeWithListsUnwritten()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, badFolderFirst);
        QFETCH(bool, saved);
        MainFixture f(Friday);
        f.pf.writeSets(sets(2, 0));
        QVERIFY(f.start());
        const auto before = contentsOf(f.pf.dir());
        f.shell->store.deviceFault = [](const QString &) {
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Write, 3};
        };
        const QString noRoom = QString::fromUtf8("Brak miejsca na dysku");
        f.shell->store.numberSets.store("Nowy", "!");
        f.window->writeChanges();
        QCOMPARE(f.shell->errorsShown, QStringList{writeError("typy.lsz", noRoom)});
        f.shell->store.results.append(result(QDate(2026, 12, 17), twenty(9)));

        QTemporaryDir elsewhere;
        f.shell->confirmAnswers = answers;
        if (badFolderFirst)
            f.shell->fileAnswers << QDir(elsewhere.path()).filePath("brak");
        f.shell->fileAnswers << elsewhere.path();
        f.window->shutDown();
        QStringList shown{writeError("typy.lsz", noRoom), writeError("wyniki.lsz", noRoom),
                          writeError("typy.lsz", noRoom)};
        if (badFolderFirst)
            shown << writeError({}, QString::fromUtf8("wyniki.lsz: Brak pliku lub katalogu"));
        QCOMPARE(f.shell->errorsShown, shown);
        QCOMPARE(f.shell->questionsAsked.first(),
                 QString::fromUtf8("Nie zapisano pliku wyniki.lsz, typy.lsz. Zmiany zostaną utracone.\n"
                                   "Zapisać niezapisane dane w innym katalogu?"));
        QCOMPARE(f.window->dataLostAtClose(), !saved);
        QCOMPARE(contentsOf(f.pf.dir()), before);
        if (saved) {
            QCOMPARE(f.shell->infosShown.last(),
                     QString::fromUtf8("Niezapisane dane zapisano w katalogu %1 (wyniki.lsz, typy.lsz). Po "
                                       "zamknięciu programu skopiuj je do katalogu danych (%2).")
                         .arg(elsewhere.path(), f.pf.dir()));
            QCOMPARE(readBytes(QDir(elsewhere.path()).filePath("typy.lsz")),
                     DataFiles::encodeSets(sets(2, 0) << NumberSet{"Nowy", "!"}));
            QCOMPARE(readBytes(QDir(elsewhere.path()).filePath("wyniki.lsz")),
                     DataFiles::encodeResults({result(QDate(2026, 12, 17), twenty(9))}));
        } else {
            QCOMPARE(filesIn(elsewhere.path()), QStringList());
        }
    }

    // A voided day whose write failed is written at the close, once the disk takes it.
    void voidedDayUnwrittenIsWrittenAtTheClose()
    {
        MainFixture f(Friday);
        QVERIFY(f.start());
        f.shell->store.deviceFault = [](const QString &) {
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Flush};
        };
        QVERIFY(!f.shell->store.addNoDrawDate(QDate(2026, 12, 17)));
        QCOMPARE(readBytes(f.pf.path("WYJATKI.DAT")), QByteArray());
        f.shell->store.deviceFault = nullptr;
        f.window->shutDown();
        QCOMPARE(readBytes(f.pf.path("WYJATKI.DAT")), DataFiles::encodeNoDrawDates({QDate(2026, 12, 17)}));
        QVERIFY(f.shell->errorsShown.isEmpty());
    }

    // The timed write's report waits while a prompt is open: it takes none
    // of the keys the user types there, and shows once the prompt has closed.
    void writeReportWaitsForAnOpenPrompt()
    {
        MainFixture f(Friday);
        QVERIFY(f.start());
        f.window->findChild<QTimer *>("writeTimer")->setInterval(50);
        f.shell->store.deviceFault = [](const QString &) {
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Flush};
        };
        f.shell->store.numberSets.store("Nowy", "!");
        QInputDialog prompt;
        prompt.setLabelText(QString::fromUtf8("Nazwa zestawu:"));
        QStringList shownWhileOpen{"not looked"};
        QTimer::singleShot(500, &prompt, [&] {
            shownWhileOpen = f.shell->errorsShown;
            QTest::keyClicks(prompt.findChild<QLineEdit *>(), QString("Szczesliwe"));
            QTest::keyClick(prompt.findChild<QLineEdit *>(), Qt::Key_Return);
        });
        prompt.exec();
        QVERIFY(f.shell->store.setsUnwritten());
        QCOMPARE(shownWhileOpen, QStringList());
        QCOMPARE(prompt.textValue(), QString("Szczesliwe"));
        QTRY_COMPARE(f.shell->errorsShown,
                     QStringList{writeError("typy.lsz", QString::fromUtf8("Brak miejsca na dysku"))});
    }

    // Another program replaced or changed a data file while this one ran (a
    // .kopia restored, a sync client): its version is kept and the user is
    // told before the program's own takes its place. The program's own
    // earlier writes are no other writer's.
    void anotherWritersFileIsKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replaced") << "replaced";
        QTest::newRow("rewritten in place") << "in place";
        QTest::newRow("made where there was none") << "made";
    }
    void anotherWritersFileIsKept()
    {
        QFETCH(QString, how);
        MainFixture f(Friday);
        if (how == "made")
            QVERIFY(QFile::remove(f.pf.path("typy.lsz")));
        else
            f.pf.writeSets(sets(20, 0));
        QVERIFY(f.start());
        f.shell->errorsShown.clear();
        for (const char *name : {"Nowy", "Drugi"}) {
            f.shell->store.numberSets.store(name, "!");
            f.window->writeChanges();
        }
        QCOMPARE(QDir(f.pf.dir()).entryList({"*.kopia"}), QStringList());

        const QByteArray theirs = DataFiles::encodeSets(sets(25, 100));
        if (how == "replaced") {
            writeBytes(f.pf.path("obcy.tmp"), theirs);
            QVERIFY(std::rename(qPrintable(f.pf.path("obcy.tmp")), qPrintable(f.pf.path("typy.lsz"))) == 0);
        } else {
            QFile same(f.pf.path("typy.lsz"));
            QVERIFY(same.open(QIODevice::ReadWrite | QIODevice::Truncate));
            QCOMPARE(same.write(theirs), theirs.size());
        }
        f.shell->store.numberSets.store("Trzeci", "!");
        f.window->writeChanges();
        const QStringList kept = QDir(f.pf.dir()).entryList({"typy.lsz.*.kopia"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readBytes(f.pf.path(kept.first())), theirs);
        QCOMPARE(readBytes(f.pf.path("typy.lsz")), DataFiles::encodeSets(f.shell->store.numberSets.items()));
        QCOMPARE(
            f.shell->infosShown,
            QStringList{QString::fromUtf8("Plik typy.lsz został zmieniony przez inny program podczas pracy "
                                          "Zentaro. Tamtą wersję zachowano w pliku %1, a w pliku typy.lsz "
                                          "zapisano dane programu.")
                            .arg(f.pf.path(kept.first()))});
        QVERIFY(f.shell->errorsShown.isEmpty());
    }

    // A data file that is a link: written through to its file, atomically,
    // when that file loaded as the data file; a dangling link, or a link to
    // a file that is no data file (the user's notes), is refused with both
    // paths named, and nothing is made or replaced anywhere.
    void savesThroughLinks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a sets file elsewhere") << "moje.lsz";
        QTest::newRow("the user's notes") << "notatki.txt";
        QTest::newRow("nothing") << "brak.lsz";
    }
    void savesThroughLinks()
    {
        QFETCH(QString, target);
        QTemporaryDir elsewhere;
        const QString to = QDir(elsewhere.path()).filePath(target);
        const QByteArray notes("Notatki o losowaniach, nie do zgubienia.\n");
        if (target == "moje.lsz")
            writeBytes(to, DataFiles::encodeSets(sets(3, 0)));
        else if (target == "notatki.txt")
            writeBytes(to, notes);
        MainFixture f(Friday);
        QVERIFY(QFile::remove(f.pf.path("typy.lsz")));
        QVERIFY(QFile::link(to, f.pf.path("typy.lsz")));
        QVERIFY(f.start());
        f.shell->errorsShown.clear();
        f.shell->store.numberSets.store("Nowy", "!");
        f.window->writeChanges();
        QVERIFY(QFileInfo(f.pf.path("typy.lsz")).isSymLink());
        QCOMPARE(QDir(f.pf.dir()).entryList({"*.kopia"}) + QDir(elsewhere.path()).entryList({"*.kopia"}),
                 QStringList());
        if (target == "moje.lsz") {
            QVERIFY(f.shell->errorsShown.isEmpty());
            QCOMPARE(readBytes(to), DataFiles::encodeSets(sets(3, 0) << NumberSet{"Nowy", "!"}));
            QCOMPARE(filesIn(elsewhere.path()), QStringList{"moje.lsz"});
            return;
        }
        const QString why =
            target == "brak.lsz"
                ? QString::fromUtf8("%1 jest dowiązaniem do nieistniejącego pliku %2.")
                : QString::fromUtf8("%1 jest dowiązaniem do pliku %2, który nie został wczytany "
                                    "jako plik danych.");
        QCOMPARE(f.shell->errorsShown,
                 QStringList{writeError("typy.lsz", why.arg(f.pf.path("typy.lsz"), to))});
        QCOMPARE(filesIn(elsewhere.path()), target == "brak.lsz" ? QStringList() : QStringList{target});
        if (target == "notatki.txt")
            QCOMPARE(readBytes(to), notes);
    }

    // What a save killed midway left behind (a file system without unnamed
    // files keeps it) goes at the next start; the user's own files stay,
    // whatever their names.
    void leftoversOfAKilledSaveGoAtTheStart()
    {
        MainFixture f(Friday);
        const QStringList leftovers{".typy.lsz.zentaro-Ab12Cd", ".wyniki.lsz.zentaro-x9Y8z7",
                                    ".WYJATKI.DAT.zentaro-000000"};
        const QStringList users{"typy.lsz.backup", "wyniki.lsz.stare1", ".typy.lsz.zentaro-abc",
                                "zentaro-Ab12Cd"};
        for (const QString &name : leftovers + users)
            writeBytes(f.pf.path(name), "pół zapisu");
        QVERIFY(f.start());
        QStringList expected = users + QStringList{"WYJATKI.DAT", "ZTR.HLP", "typy.lsz", "wyniki.lsz"};
        expected.sort();
        QCOMPARE(filesIn(f.pf.dir()), expected);
    }

    // A damaged file in a folder whose path is so long that the backup's
    // path passes the system's limit: kept all the same, then written.
    void damagedFileNearThePathLimit()
    {
        QTemporaryDir base;
        QString dir = base.path();
        const int room = PATH_MAX - 1 - int(QString("/wyniki.lsz").size()) - 4;
        while (dir.size() < room) {
            const int part = qMin(200, room - int(dir.size()) - 1);
            if (part <= 0)
                break;
            dir += '/' + QString(part, 'k');
            QVERIFY(QDir().mkdir(dir));
        }
        const QString file = QDir(dir).filePath("wyniki.lsz");
        QVERIFY(QFile::encodeName(file).size() < PATH_MAX);
        QVERIFY(QFile::encodeName(file + ".20261218-200000.kopia").size() > PATH_MAX);
        const QByteArray damaged = DataFiles::encodeResults(results(2, 0)) + "xyz";
        writeBytes(file, damaged);
        DataStore store(dir);
        QVERIFY(!store.loadResults());
        store.results.append(result(QDate(2026, 12, 17), twenty(4)));
        QVERIFY(store.saveResults());
        const QStringList kept = QDir(dir).entryList({"wyniki.lsz.*.kopia"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(store.lastBackup(), QDir(dir).filePath(kept.first()));
        QCOMPARE(readBytes(file),
                 DataFiles::encodeResults(results(2, 0) << result(QDate(2026, 12, 17), twenty(4))));
    }

    // The program killed at random moments while it saves: every file is
    // always one whole version, never a mix or a part.
    void killedWhileSaving()
    {
        const QList<DrawResult> r[2] = {results(3000, 1), results(3000, 2)};
        const QList<NumberSet> s[2] = {sets(200, 1), sets(200, 2)};
        const QByteArray rBytes[2] = {DataFiles::encodeResults(r[0]), DataFiles::encodeResults(r[1])};
        const QByteArray sBytes[2] = {DataFiles::encodeSets(s[0]), DataFiles::encodeSets(s[1])};
        int seen[2] = {0, 0};
        int midWrite = 0; // rounds that left a new file unfinished beside the old one
        QRandomGenerator rng(20261218);
        QElapsedTimer spent;
        spent.start();
        int rounds = 0;
        for (; rounds < 150 && (rounds < 30 || spent.elapsed() < 20000); ++rounds) {
            ProgramFolder pf;
            writeBytes(pf.path("wyniki.lsz"), rBytes[0]);
            writeBytes(pf.path("typy.lsz"), sBytes[0]);
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--save-until-killed", pf.dir()});
            QVERIFY(child.waitForReadyRead(30000));
            QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
            QThread::usleep(rng.bounded(30000));
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit); // killed, not failed

            const QByteArray rNow = readBytes(pf.path("wyniki.lsz")), sNow = readBytes(pf.path("typy.lsz"));
            QVERIFY2(rNow == rBytes[0] || rNow == rBytes[1], qPrintable(QString("round %1").arg(rounds)));
            QVERIFY2(sNow == sBytes[0] || sNow == sBytes[1], qPrintable(QString("round %1").arg(rounds)));
            ++seen[rNow == rBytes[1]];
            midWrite += filesIn(pf.dir()).size() > 3;
            // What the kill left goes at the next start.
            DataStore next(pf.dir());
            next.removeUnfinishedWrites();
            QCOMPARE(filesIn(pf.dir()), QStringList({"WYJATKI.DAT", "typy.lsz", "wyniki.lsz"}));
            // The no-draw file grows a day each round: whole records, in order.
            QList<QDate> days;
            QVERIFY(DataFiles::decodeNoDrawDates(readBytes(pf.path("WYJATKI.DAT")), days));
            for (int i = 0; i < days.size(); ++i)
                QCOMPARE(days[i], QDate(2000, 1, 1).addDays(i + 1));
        }
        qInfo("%d rounds: %d old, %d new results files, %d killed mid-write", rounds, seen[0], seen[1],
              midWrite);
        // The kills fell both before and after writes had completed.
        QVERIFY2(seen[0] > 0 && seen[1] > 0,
                 qPrintable(QString("old %1, new %2 in %3 rounds").arg(seen[0]).arg(seen[1]).arg(rounds)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--save-until-killed") == 0) {
        QCoreApplication app(argc, argv);
        return saveUntilKilled(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && std::strcmp(argv[1], "--start-at") == 0) {
        QApplication app(argc, argv);
        return startAt(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
        QApplication app(argc, argv);
        return startAndReport(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestFaults t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_faults.moc"
