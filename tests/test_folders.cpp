// Where the program keeps its files: a portable folder, or an installed
// program with its data in the user's folder.

#include "ModelSupport.h"

#include "shell/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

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
        } else {
            QCOMPARE(f.data, dir);
            QCOMPARE(f.share, dir);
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
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
