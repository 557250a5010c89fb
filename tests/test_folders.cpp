// Where the program keeps its files: a portable folder, or an installed
// program with its data in the user's folder.

#include "ModelSupport.h"

#include "shell/model/ProgramFolders.h"
#include "store/DataStore.h"
#include "store/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <sys/mount.h>

using namespace ts;

namespace {
QStringList filesIn(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

// Makes each path under root: a folder where it ends in "/", a file otherwise.
void lay(const QString &root, const QStringList &paths)
{
    for (const QString &p : paths) {
        const QString full = QDir(root).filePath(p);
        if (p.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(full));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(full).path()));
            writeBytes(full, "x");
        }
    }
}

// An installed program under root: its file's folder, the help in ../share/zentaro.
QByteArray layInstalled(const QByteArray &root)
{
    std::filesystem::create_directories((root + "/usr/bin").toStdString());
    std::filesystem::create_directories((root + "/usr/share/zentaro").toStdString());
    writeRaw(root + "/usr/share/zentaro/ZTR.HLP", "<html></html>");
    return root + "/usr/bin";
}

const QStringList DataNames{"WYJATKI.DAT", "typy.lsz", "wyniki.lsz"};
} // namespace

class TestFolders : public QObject {
    Q_OBJECT

    QTemporaryDir m_userData;

private slots:
    void initTestCase()
    {
        // The program's name, which names its data folder.
        QCoreApplication::setApplicationName(QStringLiteral("Zentaro"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_userData.path()));
    }

    // One rule: the help document at ../share/zentaro/ZTR.HLP makes the
    // program installed; anything else is a portable folder.
    void installedOnlyWithTheHelpInShareZentaro_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable folder")
            << QStringList{"Zentaro/ZTR.HLP", "Zentaro/WYJATKI.DAT"} << "Zentaro" << false;
        QTest::newRow("installed") << QStringList{"usr/bin/", "usr/share/zentaro/ZTR.HLP"} << "usr/bin"
                                   << true;
        QTest::newRow("installed, a help beside the program too")
            << QStringList{"usr/bin/ZTR.HLP", "usr/share/zentaro/ZTR.HLP"} << "usr/bin" << true;
        QTest::newRow("share/zentaro without the help")
            << QStringList{"usr/bin/ZTR.HLP", "usr/share/zentaro/dealer.txt"} << "usr/bin" << false;
        QTest::newRow("a folder in the help's place")
            << QStringList{"usr/bin/", "usr/share/zentaro/ZTR.HLP/"} << "usr/bin" << false;
    }
    void installedOnlyWithTheHelpInShareZentaro()
    {
        QFETCH(QStringList, layout);
        QFETCH(QString, programDir);
        QFETCH(bool, installed);
        QTemporaryDir root;
        lay(root.path(), layout);
        const QString dir = QDir(root.path()).filePath(programDir);

        const ProgramFolders f = ProgramFolders::forProgramIn(dir);
        QCOMPARE(f.installed, installed);
        if (installed) {
            QCOMPARE(f.data, QDir(m_userData.path()).filePath("Zentaro"));
            QCOMPARE(f.share, QDir(root.path()).filePath("usr/share/zentaro"));
            QCOMPARE(f.modules, QDir(root.path()).filePath("usr/" ZENTARO_MODULES_DIR));
        } else {
            QCOMPARE(f.data, dir);
            QCOMPARE(f.share, dir);
            QCOMPARE(f.modules, dir);
        }
    }

    // The first start of an installed program makes the data folder with the
    // three files empty; a data folder already there, or a portable folder,
    // is left as it is, so a missing WYJATKI.DAT is reported as before.
    void dataFolderMadeOnlyOnTheFirstInstalledStart_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("before"); // under the data folder; empty: no folder
        QTest::addColumn<QStringList>("after");
        QTest::newRow("installed, first start")
            << true << QStringList{} << QStringList{"WYJATKI.DAT", "typy.lsz", "wyniki.lsz"};
        QTest::newRow("installed, folder without WYJATKI.DAT")
            << true << QStringList{"typy.lsz"} << QStringList{"typy.lsz"};
        QTest::newRow("installed, empty folder") << true << QStringList{"./"} << QStringList{};
        QTest::newRow("portable, without WYJATKI.DAT")
            << false << QStringList{"typy.lsz"} << QStringList{"typy.lsz"};
    }
    void dataFolderMadeOnlyOnTheFirstInstalledStart()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir root;
        // Under a parent that is not there either, as ~/.local/share may not be.
        const QString data = QDir(root.path()).filePath(".local/share/Zentaro");
        lay(data, before);
        ProgramFolders f = ProgramFolders::portable(data);
        f.installed = installed;

        f.createDataFolder();
        QCOMPARE(filesIn(data), after);
        for (const QString &name : after)
            QCOMPARE(readBytes(QDir(data).filePath(name)), QByteArray(before.contains(name) ? "x" : ""));
    }

    // The data folder by the XDG base directory rules: a relative
    // XDG_DATA_HOME is no folder and is ignored; without an absolute HOME to
    // fall back on there is no data folder at all, and it says so. Nothing
    // lands in the folder the program was started from, nor in "/".
    void dataFolderByTheXdgRules_data()
    {
        QTest::addColumn<QByteArray>("xdg"); // null: unset; "@" is the test's folder
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("data"); // empty: none
        QTest::addColumn<QString>("fault");
        const QByteArray unset;
        const QString inHome = "@/home/.local/share/Zentaro";
        const QString noFolder = QString::fromUtf8("Nie można ustalić katalogu danych: ");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("@/xdg") << QByteArray("@/home") << "@/xdg/Zentaro"
                                       << "";
        QTest::newRow("XDG_DATA_HOME unset") << unset << QByteArray("@/home") << inHome << "";
        QTest::newRow("XDG_DATA_HOME empty") << QByteArray("") << QByteArray("@/home") << inHome << "";
        QTest::newRow("XDG_DATA_HOME relative")
            << QByteArray("rel/data") << QByteArray("@/home") << inHome << "";
        QTest::newRow("HOME unset") << unset << unset << ""
                                    << noFolder + QString::fromUtf8("zmienna HOME nie jest ustawiona.");
        QTest::newRow("HOME empty") << unset << QByteArray("") << ""
                                    << noFolder + QString::fromUtf8("zmienna HOME nie jest ustawiona.");
        QTest::newRow("HOME relative")
            << unset << QByteArray("dom") << ""
            << noFolder + QString::fromUtf8("zmienna HOME nie jest ścieżką bezwzględną (dom).");
        QTest::newRow("HOME unset, XDG_DATA_HOME relative")
            << QByteArray("rel/data") << unset << ""
            << noFolder
                   + QString::fromUtf8("zmienna HOME nie jest ustawiona, a względna ścieżka XDG_DATA_HOME "
                                       "(rel/data) jest pomijana.");
    }
    void dataFolderByTheXdgRules()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, home);
        QFETCH(QString, data);
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QByteArray rootName = QFile::encodeName(root.path());
        data.replace(u'@', root.path());
        const QString started = QDir(root.path()).filePath("start");
        QVERIFY(QDir().mkpath(started));
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(started));
        EnvironmentVariable xdgSetting("XDG_DATA_HOME", xdg.isNull() ? xdg : xdg.replace('@', rootName));
        EnvironmentVariable homeSetting("HOME", home.isNull() ? home : home.replace('@', rootName));
        const bool rootHadLocal = QFileInfo::exists("/.local");

        ProgramFolders f = ProgramFolders::forProgramIn(layInstalled(rootName));
        QVERIFY(f.installed);
        QCOMPARE(f.data, data);
        QCOMPARE(f.createDataFolder(), fault);
        QCOMPARE(f.dataFault, fault);
        QCOMPARE(f.data, data);
        if (!data.isEmpty())
            QCOMPARE(filesIn(data), DataNames);
        QCOMPARE(filesIn(started), QStringList{});
        QCOMPARE(QFileInfo::exists("/.local"), rootHadLocal);
    }

    // A data folder that cannot be made: the reason names the folder, the
    // system's reason and, where it lies higher up, what is in the way. The
    // start-up then finds no WYJATKI.DAT and shows it.
    void dataFolderFaultSaysWhereAndWhy_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("fault"); // %1: the system's reason
        const QString cannot = QString::fromUtf8("Nie można utworzyć katalogu danych ");
        QTest::newRow("XDG_DATA_HOME a file") << "file" << ENOTDIR << cannot + "@/xdg/Zentaro: %1 (@/xdg)";
        QTest::newRow("XDG_DATA_HOME a FIFO") << "fifo" << ENOTDIR << cannot + "@/xdg/Zentaro: %1 (@/xdg)";
        QTest::newRow("XDG_DATA_HOME a dangling link")
            << "link" << ENOENT
            << cannot + QString::fromUtf8("@/xdg/Zentaro: %1 (@/xdg - dowiązanie do nieistniejącego @/gone)");
        QTest::newRow("a file in the data folder's place")
            << "file in place" << ENOTDIR << cannot + "@/xdg/Zentaro: %1";
        // Root writes past the permission bits: a read-only disk stops it.
        QTest::newRow("HOME read-only") << "read-only home" << (::geteuid() == 0 ? EROFS : EACCES)
                                        << cannot + "@/home/.local/share/Zentaro: %1 (@/home/.local)";
    }
    void dataFolderFaultSaysWhereAndWhy()
    {
        QFETCH(QString, inTheWay);
        QFETCH(int, error);
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QDir top(root.path());
        const QByteArray xdg = QFile::encodeName(top.filePath("xdg"));
        const QByteArray home = QFile::encodeName(top.filePath("home"));
        QVERIFY(top.mkpath("home"));
        if (inTheWay == "file") {
            writeBytes(top.filePath("xdg"), "x");
        } else if (inTheWay == "fifo") {
            QCOMPARE(::mkfifo(xdg.constData(), 0644), 0);
        } else if (inTheWay == "link") {
            QVERIFY(QFile::link(top.filePath("gone"), top.filePath("xdg")));
        } else if (inTheWay == "file in place") {
            QVERIFY(top.mkpath("xdg"));
            writeBytes(top.filePath("xdg/Zentaro"), "x");
        }
        bool mounted = false;
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                ::umount2(home.constData(), MNT_DETACH);
            QFile::setPermissions(top.filePath("home"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (inTheWay == "read-only home") {
            if (::geteuid() != 0) {
                QVERIFY(QFile::setPermissions(top.filePath("home"), QFile::ReadOwner | QFile::ExeOwner));
            } else {
                mounted = ::mount("tmpfs", home.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
                if (!mounted)
                    QSKIP("no read-only disk can be mounted here");
            }
        }
        EnvironmentVariable xdgSetting("XDG_DATA_HOME", inTheWay == "read-only home" ? QByteArray() : xdg);
        EnvironmentVariable homeSetting("HOME", home);

        ProgramFolders f = ProgramFolders::forProgramIn(layInstalled(QFile::encodeName(root.path())));
        const QString expected = fault.arg(qt_error_string(error)).replace(u'@', root.path());
        QCOMPARE(f.createDataFolder(), expected);
        QCOMPARE(f.dataFault, expected);
        QVERIFY(!QFileInfo::exists(QDir(f.data).filePath("WYJATKI.DAT")));
    }

    // A folder whose name holds bytes that are not UTF-8 (named under
    // ISO-8859-2, say): Qt would read it with replacement marks and find
    // nothing. The program still finds its help there, reads and writes its
    // data and holds its lock there, portable or installed.
    void folderNamedInOtherBytes_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable folder") << false;
        QTest::newRow("installed under it, the data home too") << true;
    }
    void folderNamedInOtherBytes()
    {
        QFETCH(bool, installed);
        QTemporaryDir root;
        const QByteArray odd = QFile::encodeName(root.path())
                               + "/Gry \xb3\xf3"
                                 "d\xbc";
        const QByteArray dataHome = QFile::encodeName(root.path()) + "/dane \xb3";
        const QByteArray data = installed ? dataHome + "/Zentaro" : odd;
        // QTemporaryDir cannot name them either.
        const auto removal = qScopeGuard([&] {
            for (const QByteArray &made : {odd, dataHome})
                std::filesystem::remove_all(made.toStdString());
        });
        const QByteArray programDir = installed ? layInstalled(odd) : odd;
        const NumberSet kept{"Stary", "!"};
        if (!installed) {
            std::filesystem::create_directories(odd.toStdString());
            writeRaw(odd + "/ZTR.HLP", "<html></html>");
            for (const QString &name : DataNames)
                writeRaw(odd + '/' + name.toLatin1(), {});
            writeRaw(odd + "/typy.lsz", DataFiles::encodeSets({kept}));
        }
        EnvironmentVariable xdgSetting("XDG_DATA_HOME", dataHome);

        ProgramFolders f = ProgramFolders::forProgramIn(programDir);
        QCOMPARE(f.installed, installed);
        QCOMPARE(f.createDataFolder(), QString());
        QVERIFY(SafeFile::isRegularFile(QDir(f.share).filePath("ZTR.HLP")));
        DataStore store(f.data);
        QVERIFY(store.loadNoDrawDates());
        QVERIFY(store.loadResults());
        QVERIFY(store.loadSets());
        QCOMPARE(store.numberSets.count(), installed ? 0 : 1);
        store.numberSets.store("Nowy", "!!");
        QVERIFY(store.saveSets());
        QList<NumberSet> sets{NumberSet{"Nowy", "!!"}};
        if (!installed)
            sets.prepend(kept);
        QCOMPARE(readRaw(data + "/typy.lsz"), DataFiles::encodeSets(sets));
        QLockFile lock(QDir(f.data).filePath("zentaro.lock"));
        QVERIFY(lock.tryLock(0));
        QVERIFY(existsRaw(data + "/zentaro.lock"));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
