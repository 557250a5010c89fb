// The whole program on a temporary folder: the windows in their order, and
// the roads that cross from one window to another.

#include "TestSupport.h"

#include "shell/Fonts.h"
#include "app/AboutBox.h"
#include "app/AuthorsNote.h"
#include "app/DealerList.h"
#include "app/Program.h"
#include "shell/FailureReport.h"
#include "shell/HelpViewer.h"
#include "board/OwnSets.h"
#include "calendar/MissingResults.h"
#include "generator/DrawCommands.h"
#include "generator/DrawnNumbers.h"
#include "generator/DrawParameters.h"
#include "stats/AnalysisPanel.h"
#include "stats/FrequencyChart.h"
#include "stats/StatisticsTable.h"
#include "shell/ChartModule.h"
#include "winnings/BalanceChart.h"
#include "winnings/WinsTable.h"
#include "winnings/OddsWindow.h"
#include "winnings/SetBalances.h"
#include "winnings/WinSearch.h"

#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <dlfcn.h>
#include <stdexcept>

using namespace ts;

namespace {
const QDateTime Friday(QDate(2026, 12, 18), QTime(20, 0));

struct Whole {
    ProgramFolder pf;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<Program> program;
    explicit Whole(const QList<DrawResult> &results = {}, const QList<NumberSet> &sets = {})
    {
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        pf.writeResults(results);
        pf.writeSets(sets);
        shell = scriptedShell(pf.dir(), Friday);
        program = std::make_unique<Program>(*shell);
    }
    MainWindow &w() { return *program->mainWindow; }
};

// The analysis panel of the main window, and a control of it by name.
AnalysisPanel *panel(MainWindow &w)
{
    return w.findChild<AnalysisPanel *>();
}
template<typename T>
T *panelChild(MainWindow &w, const char *name)
{
    T *child = panel(w)->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

// The file whose code made `window`: the program's own, or a module's.
QString codeFile(const QObject *window)
{
    Dl_info info{};
    if (dladdr(window->metaObject(), &info) == 0 || !info.dli_fname)
        return {};
    // The program itself has no name of its own there.
    if (*info.dli_fname == '\0')
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

// A wins table of the first own set, searched over every draw.
WinsTable *searchFirstSet(Whole &p)
{
    p.w().findChild<QListWidget *>("ListBox1")->setCurrentRow(0);
    WinSearch &s = *p.w().findChild<WinSearch *>();
    s.searchOwnSets(p.w().findChild<OwnSets *>()->selection());
    return s.windows().value(0);
}

// A result for every draw day of December 2026 up to the Friday.
QList<DrawResult> december()
{
    QList<DrawResult> rs;
    int k = 0;
    for (QDate d(2026, 12, 1); d <= Friday.date(); d = d.addDays(1))
        if (DrawDays::isDrawWeekday(d))
            rs.append(result(d, twenty(1 + (k++ * 7) % 80, 3)));
    return rs;
}
// The controls of `window` that the keyboard cannot reach: not in its Tab
// chain, with no Alt letter and no shortcut of their own.
QStringList unreachable(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("not shown")};
    QSet<QWidget *> chain;
    QWidget *start = window->focusWidget() ? window->focusWidget() : window;
    QWidget *w = start;
    for (int i = 0; i < 1000; ++i) {
        w = w->nextInFocusChain();
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            chain.insert(w);
        if (w == start)
            break;
    }
    QStringList out;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (!c->isVisible() || !c->isEnabled())
            continue;
        // A view's own parts (headers, the corner button) go with the view.
        bool partOfAView = false;
        for (QWidget *up = c->parentWidget(); up && up != window; up = up->parentWidget())
            partOfAView = partOfAView || qobject_cast<QAbstractItemView *>(up);
        if (partOfAView)
            continue;
        auto *b = qobject_cast<QAbstractButton *>(c);
        if (!b && !qobject_cast<QAbstractSpinBox *>(c) && !qobject_cast<QAbstractItemView *>(c)
            && !qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c) && !qobject_cast<QTabBar *>(c))
            continue;
        if (chain.contains(c) || (b && (b->text().contains(QLatin1Char('&')) || !b->shortcut().isEmpty())))
            continue;
        out.append(c->objectName());
    }
    out.sort();
    return out;
}
} // namespace

// An object whose event handling fails.
class Failing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Zły stan zestawu");
        return QObject::event(e);
    }
};

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void failureInAnEventIsReportedAndTheProgramGoesOn()
    {
        QStringList reported;
        FailureReport::sink = [&reported](const QString &t) { reported.append(t); };
        Failing f;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&f, &e);
        QCOMPARE(reported, QStringList{QString::fromUtf8("Zły stan zestawu")});
        QEvent other(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&f, &other); // later events are handled as before
        QCOMPARE(reported.size(), 1);
        FailureReport::sink = nullptr;
    }

    // The layouts' font names resolve to the family Qt itself would pick
    // through the substitutes, so the text looks as it did.
    void layoutFontsAreTheFamiliesQtWouldChoose_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"Arial CE", "Times New Roman CE", "Courier New CE", "Courier CE", "Arial", "No Such Family"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void layoutFontsAreTheFamiliesQtWouldChoose()
    {
        QFETCH(QString, name);
        prepareApplication(*qApp);
        QFont asked(name);
        asked.setPixelSize(16);
        QCOMPARE(QFontInfo(pixelFont(name, 16)).family(), QFontInfo(asked).family());
        QCOMPARE(QFontInfo(pointFont(name, 12, true)).family(), QFontInfo(asked).family());
    }

    // The main window is shown, and so mapped and painted, before the missing
    // results; the list still comes up on top of it with the focus.
    void theMainWindowShowsBeforeTheMissingResults()
    {
        Whole p(december());
        QStringList shown;
        struct ShowWatch : QObject {
            QStringList *shown;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
                    shown->append(o->objectName());
                return false;
            }
        } watch;
        watch.shown = &shown;
        qApp->installEventFilter(&watch);
        QVERIFY(p.program->start());
        qApp->removeEventFilter(&watch);
        QCOMPARE(shown, (QStringList{p.w().objectName(), "TForm8"}));
        QVERIFY(p.w().isVisible());
        QWidget *list = p.program->missingResults.get();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QCOMPARE(QApplication::activeWindow(), list);
        QVERIFY(list->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // The start makes the main window and shows the missing results; the
    // hidden windows are made by the first command that shows one, and work.
    void hiddenWindowsAreMadeOnFirstUse()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        Program &g = *p.program;
        QVERIFY(g.missingResults->isVisible());
        QVERIFY(!g.statisticsTable.created() && !g.frequencyChart.created());
        QVERIFY(!g.drawParameters.created() && !g.drawnNumbers.created());
        QVERIFY(!g.aboutBox.created() && !g.dealerList.created() && !g.authorsNote.created());
        QVERIFY(!g.statisticsTable.shown() && !g.drawParameters.shown() && !g.drawnNumbers.shown());
        QVERIFY(!panelChild<QAction>(p.w(), "Wykres1")->isEnabled());

        // dealer.txt was read at the start: the list shows what it held then.
        writeBytes(p.pf.path("dealer.txt"), "Zmieniony\n");
        TRIGGER(p.w().findChild<QAction *>("Oprogramie1"));
        QVERIFY(g.aboutBox.shown());
        QVERIFY(!g.dealerList.created() && !g.authorsNote.created());
        CLICK(g.aboutBox->findChild<QPushButton *>("NotesButton"));
        QVERIFY(g.authorsNote.shown());
        CLICK(g.aboutBox->findChild<QPushButton *>("DealersButton"));
        QVERIFY(g.dealerList.shown());
        QCOMPARE(g.dealerList->shownLines(), QStringList{"Zentaro"});

        // F5 at random: the numbers on screen; the parameters, which draw them, made hidden.
        TRIGGER(p.w().findChild<QAction *>(QStringLiteral("il%1").arg(3)));
        TRIGGER(p.w().findChild<QAction *>("Losuj2"));
        QVERIFY(g.drawnNumbers.shown());
        QCOMPARE(g.drawnNumbers->drawnInOrder().size(), 3);
        QVERIFY(g.drawParameters.created() && !g.drawParameters.shown());
        QVERIFY(!g.statisticsTable.created() && !g.frequencyChart.created());

        // F4, F9: the table on screen. Then a run from 14 December: "Wykres" in
        // the table's pop-up makes the chart, with the counts of that run.
        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        QVERIFY(g.statisticsTable.shown());
        QCOMPARE(g.statisticsTable->windowTitle(),
                 QString::fromUtf8("Ilość losowań: %1").arg(december().size()));
        QCOMPARE(g.statisticsTable->lines().size(), 80);
        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        p.shell->dateAnswers = {QDate(2026, 12, 14)};
        QTest::mouseClick(panelChild<QRadioButton>(p.w(), "RB3"), Qt::LeftButton);
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        QCOMPARE(g.statisticsTable->windowTitle(), QString::fromUtf8("Ilość losowań: 4"));
        QVERIFY(!g.frequencyChart.created());
        TRIGGER(g.statisticsTable->findChild<QAction *>("Wykres2"));
        QVERIFY(g.frequencyChart.shown());
        QCOMPARE(g.frequencyChart->statistics().draws, 4);
    }

    // The chart windows' code is the chart module's, loaded when a chart is
    // first opened: "Wykres..." after an analysis, and a wins table's
    // "Wykres bilansu".
    void chartsComeFromTheirModule()
    {
        Whole p(december(), {NumberSet{"Para", NumbersText::fromNumbers({1, 4})}});
        QVERIFY(p.program->start());
        const QString module =
            QFileInfo(QDir(p.shell->moduleDir).filePath(ChartModule::FileName)).canonicalFilePath();
        QVERIFY(!module.isEmpty());
        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        TRIGGER(panelChild<QAction>(p.w(), "Wykres1"));
        FrequencyChart *chart = p.program->frequencyChart.created();
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->windowTitle(), QString("Wykres częstości"));
        QCOMPARE(codeFile(chart), module);
        QCOMPARE(chart->statistics().draws, int(december().size()));

        WinsTable *wins = searchFirstSet(p);
        QVERIFY(wins);
        CLICK(wins->findChild<QPushButton *>("BitBtn4"));
        BalanceChart *balance = wins->balanceChart();
        QVERIFY(balance && balance->isVisible());
        QCOMPARE(balance->windowTitle(), QString("Wykres bilansu"));
        QCOMPARE(codeFile(balance), module);
        QCOMPARE(balance->balancePoints().size(), december().size() + 1);
        QCOMPARE(p.shell->errorsShown, QStringList());
    }

    // Without the chart module each chart command says so and opens nothing;
    // the rest goes on as before, and the module put back opens at the next
    // command.
    void missingChartModuleIsTold()
    {
        Whole p(december(), {NumberSet{"Para", NumbersText::fromNumbers({1, 4})}});
        const QString built = p.shell->moduleDir;
        QTemporaryDir empty;
        p.shell->moduleDir = empty.path();
        QVERIFY(p.program->start());
        const QString told = QString("Nie można otworzyć wykresu: nie można wczytać modułu %1.")
                                 .arg(QDir(empty.path()).filePath("zentaro-charts.so"));

        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        TRIGGER(panelChild<QAction>(p.w(), "Wykres1"));
        QCOMPARE(p.shell->errorsShown, QStringList{told});
        QVERIFY(!p.program->frequencyChart.created());
        QVERIFY(p.program->statisticsTable.shown());
        QCOMPARE(p.program->statisticsTable->lines().size(), 80);

        WinsTable *wins = searchFirstSet(p);
        QVERIFY(wins);
        CLICK(wins->findChild<QPushButton *>("BitBtn4"));
        QCOMPARE(p.shell->errorsShown, (QStringList{told, told}));
        QVERIFY(!wins->balanceChart());
        QVERIFY(wins->isVisible() && wins->hasLines());

        p.shell->moduleDir = built;
        TRIGGER(panelChild<QAction>(p.w(), "Wykres1"));
        QVERIFY(p.program->frequencyChart.shown());
        CLICK(wins->findChild<QPushButton *>("BitBtn4"));
        QVERIFY(wins->balanceChart() && wins->balanceChart()->isVisible());
        QCOMPARE(p.shell->errorsShown.size(), 2);
    }

    // Installed: the help and the dealer list come from the share folder, the
    // data and the lock are in the data folder; nothing is missed or mixed.
    void installedProgramTakesEachFileFromItsFolder()
    {
        ProgramFolder data;
        data.writeSets({NumberSet{"Z danych", NumbersText::fromNumbers({5})}});
        QTemporaryDir share;
        writeBytes(QDir(share.path()).filePath("ZTR.HLP"),
                   "<html><body><a name=\"t0\"></a>Pomoc z share</body></html>");
        writeBytes(QDir(share.path()).filePath("dealer.txt"), "Dealer z share\n");
        ScriptedShell shell(ProgramFolders{data.dir(), share.path(), true});
        shell.clock.setFixed(Friday);
        Program program(shell);
        QVERIFY(program.start());

        QCOMPARE(shell.errorsShown, QStringList{});
        QVERIFY(QFileInfo::exists(data.path("zentaro.lock")));
        QVERIFY(!QFileInfo::exists(QDir(share.path()).filePath("zentaro.lock")));
        for (auto [list, line] : {std::pair<QWidget *, QString>{program.mainWindow.get(), "Z danych"},
                                  {program.dealerList.get(), "Dealer z share"}}) {
            auto *box = list->findChild<QListWidget *>("ListBox1");
            QCOMPARE(box->count(), 1);
            QCOMPARE(box->item(0)->text(), line);
        }
        TRIGGER(program.mainWindow->findChild<QAction *>("Zawartosc1"));
        auto *viewer = program.mainWindow->findChild<HelpViewer *>("HelpViewer");
        QVERIFY(viewer);
        QCOMPARE(viewer->shownText(), QString("Pomoc z share"));
    }

    // The installed program's start where the environment names no usable
    // data folder: the box says why, under "Brak pliku z datami" where that
    // file is what it then misses; without a data folder at all, nothing is
    // locked or read, and the folder it was started from stays as it was.
    void installedStartUpSaysWhyItHasNoData_data()
    {
        QTest::addColumn<QByteArray>("xdg"); // null: unset; "@" is the test's folder
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("laid"); // made before: a file, or a folder where it ends in "/"
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("lock"); // empty: none held
        const QByteArray unset;
        const QString noData = QStringLiteral("Brak pliku z datami - WYJATKI.DAT");
        QTest::newRow("XDG_DATA_HOME relative")
            << QByteArray("rel/data") << QByteArray("@/home") << "" << QStringList{}
            << "@/home/.local/share/Zentaro/zentaro.lock";
        QTest::newRow("HOME unset")
            << unset << unset << ""
            << QStringList{QString::fromUtf8(
                   "Nie można ustalić katalogu danych: zmienna HOME nie jest ustawiona.")}
            << "";
        QTest::newRow("XDG_DATA_HOME a file")
            << QByteArray("@/xdg") << QByteArray("@/home") << "xdg"
            << QStringList{noData + QString::fromUtf8("\nNie można utworzyć katalogu danych @/xdg/Zentaro: ")
                           + qt_error_string(ENOTDIR) + " (@/xdg)"}
            << "";
        QTest::newRow("a data folder without WYJATKI.DAT")
            << QByteArray("@/xdg") << QByteArray("@/home") << "xdg/Zentaro/" << QStringList{noData} << "";
    }
    void installedStartUpSaysWhyItHasNoData()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, home);
        QFETCH(QString, laid);
        QFETCH(QStringList, errors);
        QFETCH(QString, lock);
        QCoreApplication::setApplicationName(QStringLiteral("Zentaro")); // the data folder's name
        QTemporaryDir root;
        const QDir top(root.path());
        const QByteArray rootName = QFile::encodeName(root.path());
        for (QString &e : errors)
            e.replace(u'@', root.path());
        lock.replace(u'@', root.path());
        QVERIFY(top.mkpath("usr/bin") && top.mkpath("usr/share/zentaro") && top.mkpath("start"));
        writeBytes(top.filePath("usr/share/zentaro/ZTR.HLP"), "<html></html>");
        writeBytes(top.filePath("usr/share/zentaro/dealer.txt"), "Zentaro\n");
        if (laid.endsWith(u'/'))
            QVERIFY(top.mkpath(laid));
        else if (!laid.isEmpty())
            writeBytes(top.filePath(laid), "x");
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(top.filePath("start")));
        EnvironmentVariable xdgSetting("XDG_DATA_HOME", xdg.isNull() ? xdg : xdg.replace('@', rootName));
        EnvironmentVariable homeSetting("HOME", home.isNull() ? home : home.replace('@', rootName));

        ProgramFolders folders = ProgramFolders::forProgramIn(top.filePath("usr/bin"));
        folders.createDataFolder();
        ScriptedShell shell(folders);
        shell.clock.setFixed(Friday);
        Program program(shell);
        QCOMPARE(program.start(), errors.isEmpty());
        QCOMPARE(shell.errorsShown, errors);
        if (!lock.isEmpty())
            QVERIFY(QFileInfo::exists(lock));
        QCOMPARE(
            QDir(top.filePath("start")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
    }

    // A box at the start (a dealer list that cannot be read) is no command of
    // the user's: the missing results show all the same.
    void aBoxAtTheStartKeepsTheMissingResults()
    {
        Whole p(december());
        QVERIFY(QFile::remove(p.pf.path("dealer.txt")));
        // The box as a window of its own, as the program shows it.
        p.shell->script->whileErrorShows = [](const QString &) {
            QWidget box;
            box.setWindowTitle(QStringLiteral("UWAGA !"));
            box.show();
        };
        QVERIFY(p.program->start());
        QCOMPARE(p.shell->errorsShown.size(), 1);
        QVERIFY(p.shell->errorsShown.first().startsWith(QString::fromUtf8("Nie można otworzyć pliku")));
        QVERIFY(p.program->missingResults->isVisible());
    }

    void everyResultStoredShowsNoMissingResults()
    {
        QList<DrawResult> all;
        for (QDate d = firstDrawDay(); d <= Friday.date(); d = d.addDays(1))
            if (DrawDays::isDrawWeekday(d))
                all.append(result(d, twenty()));
        Whole p(all);
        QVERIFY(p.program->start());
        QVERIFY(!p.program->missingResults->isVisible());
        QCOMPARE(p.program->missingResults->findChild<QLabel *>("Label2")->text(), QString("Razem - 0"));
    }

    // The first draw from the classes runs an analysis of its own and shows
    // the draw parameters instead of the table.
    void firstDrawFromClassesRunsTheAnalysis()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        // Choosing the mode opens the panel to accept a span; cancel it.
        TRIGGER(p.w().findChild<QAction *>("rl2"));
        QVERIFY(!panel(p.w())->isHidden());
        QCOMPARE(panelChild<QPushButton>(p.w(), "BitBtn3")->text(), QString("&Akceptuj"));
        CLICK(panelChild<QPushButton>(p.w(), "BitBtn4"));
        TRIGGER(p.w().findChild<QAction *>("Losuj2"));
        QVERIFY(p.shell->analysis.analysisDone);
        QVERIFY(p.program->drawParameters->isVisible());
        QVERIFY(!p.program->statisticsTable.shown());
        QCOMPARE(p.shell->analysis.spanDrawCount, qint16(december().size()));
        QVERIFY(panel(p.w())->isHidden());
    }

    void acceptedSpanShowsTheClassesOfThatSpan()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        TRIGGER(p.w().findChild<QAction *>("rl2"));
        p.shell->dateAnswers = {QDate(2026, 12, 14)};
        QTest::mouseClick(panelChild<QRadioButton>(p.w(), "RB3"), Qt::LeftButton);
        CLICK(panelChild<QPushButton>(p.w(), "BitBtn3"));
        QVERIFY(p.program->drawParameters->isVisible());
        QCOMPARE(p.program->drawParameters->analysedDrawsText(), QString::fromUtf8("Losowań - 4"));
        QVERIFY(!p.program->statisticsTable.shown());
    }

    // A draw from the classes replaces the numbers on screen: their window
    // shows the new draw from the start of its animation, or goes when the
    // count has grown past what the checked classes hold.
    void drawFromTheClassesReplacesTheNumbersShown()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        // Nine numbers most often drawn, the class checked at first.
        for (int x = 1; x <= 80; ++x)
            p.shell->analysis.timesDrawn[x] = quint16(x <= 9 ? 10 : x <= 14 ? 6 : x <= 17 ? 1 : 0);
        TRIGGER(p.w().findChild<QAction *>("il2"));
        DrawParameters &params = *p.program->drawParameters;
        params.show();
        auto *draw = params.findChild<QPushButton *>("BitBtn1");
        for (int round = 0; round < 2; ++round) {
            CLICK(draw);
            QVERIFY(p.program->drawnNumbers.shown());
            DrawnNumbers &numbers = *p.program->drawnNumbers;
            auto *firstNumber = numbers.findChild<QLabel *>("Label1");
            QVERIFY(firstNumber->isHidden());
            const QList<int> drawn = numbers.drawnInOrder();
            QCOMPARE(drawn.size(), 2);
            for (int x : drawn)
                QVERIFY(x >= 1 && x <= 9);
            for (int i = 0; i < 20; ++i)
                numbers.advanceAnimation();
            QVERIFY(!firstNumber->isHidden());
        }
        TRIGGER(p.w().findChild<QAction *>("il10"));
        CLICK(draw);
        QVERIFY(!p.program->drawnNumbers.shown());
        QVERIFY(!draw->isEnabled());
    }

    void analysisTableAfterThreeResults()
    {
        Whole p({result(QDate(2026, 12, 14), twenty(1)), result(QDate(2026, 12, 15), twenty(5)),
                 result(QDate(2026, 12, 17), twenty(9))});
        QVERIFY(p.program->start());
        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        QVERIFY(p.program->statisticsTable->isVisible());
        QCOMPARE(p.program->statisticsTable->windowTitle(), QString::fromUtf8("Ilość losowań: 3"));
        // The run recomputes the draw parameters only while they are on screen: it does not make them.
        QVERIFY(!p.program->drawParameters.created());
    }

    // "Koniec" with the tool windows on screen: the quit that follows finds
    // none of them left to refuse it, so the program ends.
    void endingWithToolWindowsOpen()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        TRIGGER(panelChild<QAction>(p.w(), "Parametry1"));
        TRIGGER(panelChild<QAction>(p.w(), "Analizuj1"));
        TRIGGER(panelChild<QAction>(p.w(), "Wykres1"));
        p.program->drawParameters->show();
        QVERIFY(p.program->statisticsTable->isVisible() && p.program->frequencyChart->isVisible());

        TRIGGER(p.w().findChild<QAction *>("Koniec1"));
        QVERIFY(p.w().closed());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        QVERIFY(quit.isAccepted());
    }

    // "Koniec" after a search of every set: the changed lists are on disk
    // before the first wins table goes, and the close takes every table with it.
    void endingWritesTheListsBeforeTheTablesGo()
    {
        QList<NumberSet> sets;
        for (int i = 0; i < 4; ++i)
            sets.append(NumberSet{QStringLiteral("Para %1").arg(i), NumbersText::fromNumbers({1, 4})});
        Whole p(december(), sets);
        QVERIFY(p.program->start());
        TRIGGER(p.w().findChild<QAction *>("wz3"));
        p.w().refreshStatusAndCommands();
        TRIGGER(p.w().findChild<QAction *>("Szukajwygranych2"));
        WinSearch &s = *p.w().findChild<WinSearch *>();
        const QList<WinsTable *> tables = s.windows();
        QCOMPARE(tables.size(), 4);

        p.shell->store.numberSets.store("Nowy", NumbersText::fromNumbers({7}));
        p.shell->dataChanged = true;
        const QByteArray written = DataFiles::encodeSets(p.shell->store.numberSets.items());
        QStringList seenAtTheirEnd;
        for (WinsTable *t : tables)
            QObject::connect(t, &QObject::destroyed, [&] {
                seenAtTheirEnd.append(readBytes(p.pf.path("typy.lsz")) == written ? "written" : "not yet");
            });
        TRIGGER(p.w().findChild<QAction *>("Koniec1"));
        QVERIFY(p.w().closed());
        QCOMPARE(seenAtTheirEnd, QStringList(4, "written"));
        QVERIFY(s.windows().isEmpty());
    }

    void winSearchOverAChosenSpan()
    {
        Whole p(december(), {NumberSet{"Para", NumbersText::fromNumbers({1, 4})}});
        QVERIFY(p.program->start());
        WinSearch &s = *p.w().findChild<WinSearch *>();
        TRIGGER(p.w().findChild<QAction *>("wl2"));
        QVERIFY(!panel(p.w())->isHidden());
        QVERIFY(!panelChild<QWidget>(p.w(), "Panel10")->isHidden());
        p.shell->dateAnswers = {QDate(2026, 12, 1), QDate(2026, 12, 1)};
        QTest::mouseClick(panelChild<QRadioButton>(p.w(), "RB3"), Qt::LeftButton);
        QTest::mouseClick(panelChild<QRadioButton>(p.w(), "RB6"), Qt::LeftButton);
        CLICK(panelChild<QPushButton>(p.w(), "BitBtn3"));
        QVERIFY(!p.program->statisticsTable.shown());
        p.w().findChild<QListWidget *>("ListBox1")->setCurrentRow(0);
        s.searchOwnSets(p.w().findChild<OwnSets *>()->selection());
        QCOMPARE(s.windows().size(), 1);
        const QStringList lines =
            s.windows().first()->findChild<QPlainTextEdit *>("Memo1")->toPlainText().split('\n');
        QCOMPARE(lines, QStringList{QString("01.12.2026  trafiono : 2  wygrana : 8x")});
    }

    // The wins tables a search opens leave the keyboard with the main window,
    // where Esc stops the search; closing the program during a search stops
    // it at the next record, and the program then closes as usual.
    void aSearchLeavesTheFocusAndStopsAtTheClose()
    {
        QList<NumberSet> sets;
        for (int i = 0; i < 5; ++i)
            sets.append(NumberSet{QStringLiteral("Para %1").arg(i), NumbersText::fromNumbers({1, 4})});
        Whole p(december(), sets);
        QVERIFY(p.program->start());
        p.program->missingResults->hide();
        p.w().show();
        p.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w()));
        TRIGGER(p.w().findChild<QAction *>("wz2"));
        for (int i = 0; i < p.w().findChild<QListWidget *>("ListBox1")->count(); ++i)
            p.w().findChild<QListWidget *>("ListBox1")->item(i)->setSelected(true);
        p.w().findChild<QListWidget *>("ListBox1")->setCurrentRow(0, QItemSelectionModel::Select);
        WinSearch &s = *p.w().findChild<WinSearch *>();
        s.eventsEvery = 1;
        // The close comes while the first set is searched.
        bool closeAsked = false;
        QTimer::singleShot(0, &p.w(), [&] {
            closeAsked = true;
            QCOMPARE(QApplication::activeWindow(), &p.w());
            p.w().close();
        });
        p.w().refreshStatusAndCommands();
        TRIGGER(p.w().findChild<QAction *>("Szukajwygranych2"));
        QVERIFY(closeAsked);
        QCOMPARE(s.windows().size(), 1); // stopped after the set it was searching
        QVERIFY(!p.w().closed());        // not while the search ran
        QTRY_VERIFY(p.w().closed());
    }

    void drawnNumbersAreSearchedAndStored()
    {
        Whole p(december());
        QVERIFY(p.program->start());
        TRIGGER(p.w().findChild<QAction *>(QStringLiteral("il%1").arg(2)));
        TRIGGER(p.w().findChild<QAction *>("Losuj2"));
        DrawnNumbers &f6 = *p.program->drawnNumbers;
        QVERIFY(f6.isVisible());
        for (int i = 0; i < 20; ++i)
            f6.advanceAnimation();
        CLICK(f6.findChild<QPushButton *>("BitBtn2"));
        QCOMPARE(p.w().findChild<WinSearch *>()->windows().size(), 1);
        p.shell->promptAnswers = {QString("Proponowane liczby ")};
        TRIGGER(f6.findChild<QAction *>("Zapiszwbaziedanych1"));
        QVERIFY(p.shell->setsReloadNeeded);
        p.w().runActivationSteps();
        QCOMPARE(p.w().findChild<QListWidget *>("ListBox1")->count(), 1);
        p.w().shutDown();
        QCOMPARE(readBytes(p.pf.path("typy.lsz")).size(), 32);
    }

    // Every control of every window answers to the keyboard: by Tab, by
    // its Alt letter, or, for the main window's tool-bar and date buttons
    // and the board's numbers, by a command with a key of its own (the
    // numbers take the arrow keys as one stop of the Tab chain).
    void everyControlAnswersToTheKeyboard()
    {
        Whole p(december(), {{"Piątka", NumbersText::fromNumbers({1, 2, 3, 4, 5})}});
        QVERIFY(p.program->start());
        MainWindow &w = p.w();
        const QStringList byCommand{"SpeedButton1", "SpeedButton4",    "SpeedButton5",
                                    "SpeedButton7", "SpinButton1Down", "SpinButton1Up"};
        QStringList main;
        for (const QString &name : unreachable(&w))
            if (!(name.startsWith(QLatin1Char('l')) && name.mid(1).toInt() > 0))
                main.append(name);
        QCOMPARE(main, byCommand);
        for (const char *command : {"Kalendarz1", "Parametry1", "Losuj2", "nowedane1",
                                    "previousDrawDayAction", "nextDrawDayAction"})
            QVERIFY2(!w.findChild<QAction *>(command)->shortcut().isEmpty(), command);

        p.program->missingResults->hide();
        const QList<QWidget *> windows{p.program->missingResults.get(), p.program->statisticsTable.get(),
                                       p.program->frequencyChart.get(), p.program->drawParameters.get(),
                                       p.program->drawnNumbers.get(),   p.program->aboutBox.get(),
                                       p.program->authorsNote.get(),    p.program->dealerList.get()};
        for (QWidget *window : windows) {
            QCOMPARE(unreachable(window), QStringList());
            window->hide();
        }
        WinsTable wins(*p.shell);
        QCOMPARE(unreachable(&wins), QStringList());
        SetBalances balances(*p.shell);
        QCOMPARE(unreachable(&balances), QStringList());
        WinSearch *search = w.findChild<WinSearch *>();
        TRIGGER(w.findChild<QAction *>("Szanse1"));
        QCOMPARE(unreachable(search->oddsWindow()), QStringList());
    }
};

// The program's own application object, so that its error report is the one tested.
int main(int argc, char **argv)
{
    ZentaroApp app(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_program.moc"
