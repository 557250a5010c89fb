// The data files when the disk or the process fails under them: a folder that
// takes no file, a disk that fills up in the middle of a write, a process
// killed while it saves. Each file is always the old one or the new one, whole.

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace ts;

namespace {

const QDateTime Friday(QDate(2026, 12, 18), QTime(20, 0));
const QString WriteError = QString::fromUtf8("Błąd zapisu danych lub plik zabezpieczony przed zapisem!");
const QStringList DataNames{"WYJATKI.DAT", "wyniki.lsz", "typy.lsz"};

// Two versions of the whole data: what is on the disk before, what a save writes.
QList<DrawResult> results(int count, int seed)
{
    QList<DrawResult> rs;
    for (int i = 0; i < count; ++i)
        rs.append(result(FirstDrawDay().addDays(i), twenty(1 + (i + seed) % 80, 1 + seed % 3)));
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
    if (!store.LoadNoDrawDates() || !store.LoadResults() || !store.LoadSets())
        return 3;
    const QList<DrawResult> r[2] = {results(3000, 1), results(3000, 2)};
    const QList<NumberSet> s[2] = {sets(200, 1), sets(200, 2)};
    std::puts("ready");
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        store.Results.setLoaded(r[round % 2]);
        store.NumberSets.setLoaded(s[round % 2]);
        if (!store.SaveResults() || !store.SaveSets()
            || !store.AddNoDrawDate(QDate(2000, 1, 1).addDays(round)))
            return 4;
    }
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
        f.shell->store.Results.AppendResult(result(QDate(2026, 12, 17), twenty(9)));
        f.shell->store.NumberSets.StoreSet("Nowy", "!");
        f.form->FormClose();
        QCOMPARE(f.shell->errorsShown, QStringList({WriteError, WriteError}));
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
        f.shell->store.Results.AppendResult(result(QDate(2026, 12, 17), twenty(9)));
        f.shell->store.NumberSets.StoreSet("Nowy", "!");
        QVERIFY(QFile::setPermissions(f.pf.dir(), QFile::ReadOwner | QFile::ExeOwner));
        f.form->FormClose();
        QFile::setPermissions(f.pf.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(f.shell->errorsShown, QStringList({WriteError, WriteError}));
        QCOMPARE(QFileInfo(f.pf.path("wyniki.lsz")).size(), 0);
        QCOMPARE(QFileInfo(f.pf.path("typy.lsz")).size(), 0);
    }

    // A disk that fills up after so many bytes of one file.
    void diskFullDuringAWrite_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<qint64>("limit");
        // What a save writes: 16 bytes of no-draw dates, 116 of results, 96 of sets.
        const QMap<QString, QList<qint64>> cuts{{"WYJATKI.DAT", {1, 7, 8, 15}},
                                                {"wyniki.lsz", {1, 8, 28, 29, 115}},
                                                {"typy.lsz", {1, 21, 31, 32, 95}}};
        for (const QString &name : DataNames)
            for (qint64 limit : cuts[name])
                QTest::addRow("%s after %lld bytes", qPrintable(name), limit) << name << limit;
    }
    void diskFullDuringAWrite()
    {
        QFETCH(QString, full);
        QFETCH(qint64, limit);
        ProgramFolder pf;
        pf.writeResults(results(3, 0));
        pf.writeSets(sets(2, 0));
        pf.writeNoDraw({QDate(2001, 1, 1)});
        QMap<QString, QByteArray> before;
        for (const QString &n : DataNames)
            before[n] = readBytes(pf.path(n));

        DataStore store(pf.dir());
        QVERIFY(store.LoadNoDrawDates() && store.LoadResults() && store.LoadSets());
        store.deviceFault = [&](const QString &name) -> std::optional<SafeFile::DeviceFault> {
            if (name != full)
                return std::nullopt;
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Write, limit};
        };
        store.Results.setLoaded(results(4, 5));
        store.NumberSets.setLoaded(sets(3, 5));
        const bool saved[3] = {store.AddNoDrawDate(QDate(2002, 2, 2)), store.SaveResults(), store.SaveSets()};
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
        QVERIFY(store.SaveResults() && store.SaveSets());
        DataStore back(pf.dir());
        QVERIFY(back.LoadResults() && back.LoadSets());
        QCOMPARE(back.Results.ResultCount(), 4);
        QCOMPARE(back.NumberSets.SetCount(), 3);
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
        QVERIFY(store.LoadResults());
        store.Results.setLoaded(results(2000, 1)); // 58 000 bytes: no room beside the old file
        QVERIFY(!store.SaveResults());
        QCOMPARE(readBytes(QDir(dir).filePath("wyniki.lsz")), old);
        QCOMPARE(filesIn(dir), QStringList({"typy.lsz", "wyniki.lsz"}));
        // A small file still fits and is written.
        store.NumberSets.setLoaded(sets(3, 0));
        QVERIFY(store.SaveSets());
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
        QCOMPARE(f.shell->errorsShown, QStringList{QString::fromUtf8("Brak lub niewłaściwy format pliku!\nPlik: wyniki.lsz")});
        f.shell->errorsShown.clear();
        f.shell->store.deviceFault = [](const QString &name) -> std::optional<SafeFile::DeviceFault> {
            if (!name.endsWith(".kopia"))
                return std::nullopt;
            return SafeFile::DeviceFault{SafeFile::DeviceFault::Write, 10};
        };
        f.shell->store.Results.AppendResult(result(QDate(2026, 12, 17), twenty(4)));
        QVERIFY(!f.shell->store.SaveResults());
        QCOMPARE(readBytes(f.pf.path("wyniki.lsz")), damaged);
        QCOMPARE(filesIn(f.pf.dir()), QStringList({"WYJATKI.DAT", "ZTR.HLP", "typy.lsz", "wyniki.lsz"}));

        // With room again the close keeps the damaged file whole and writes the new one.
        f.shell->store.deviceFault = nullptr;
        f.form->FormClose();
        QVERIFY(f.shell->errorsShown.isEmpty());
        const QStringList kept = QDir(f.pf.dir()).entryList({"wyniki.lsz.*.kopia"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readBytes(f.pf.path(kept.first())), damaged);
        DataStore back(f.pf.dir());
        QVERIFY(back.LoadResults());
        QCOMPARE(back.Results.ResultCount(), 3);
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
            // The no-draw file grows a day each round: whole records, in order.
            QList<QDate> days;
            QVERIFY(DataFiles::decodeNoDrawDates(readBytes(pf.path("WYJATKI.DAT")), days));
            for (int i = 0; i < days.size(); ++i)
                QCOMPARE(days[i], QDate(2000, 1, 1).addDays(i + 1));
        }
        qInfo("%d rounds: %d old, %d new results files, %d killed mid-write", rounds, seen[0], seen[1],
              midWrite);
        // The kills fell both before and after writes had completed.
        QVERIFY2(seen[0] > 0 && seen[1] > 0, qPrintable(QString("old %1, new %2 in %3 rounds")
                                                             .arg(seen[0]).arg(seen[1]).arg(rounds)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--save-until-killed") == 0) {
        QCoreApplication app(argc, argv);
        return saveUntilKilled(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestFaults t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_faults.moc"
