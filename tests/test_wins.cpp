// The win search over own and drawn sets, the wins table window with its
// balance and its printout, and the window of the odds.

#include "SmallDisk.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "board/model/NameOrder.h"
#include "board/OwnSets.h"
#include "winnings/BalanceChart.h"
#include "winnings/OddsWindow.h"
#include "winnings/SetBalances.h"
#include "winnings/WinsTable.h"
#include "winnings/model/BalanceSpread.h"
#include "winnings/model/WinLines.h"
#include "winnings/WinSearch.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <random>

using namespace ts;

namespace {

const QDate Mon(2026, 12, 14), Tue(2026, 12, 15), Thu(2026, 12, 17), Fri(2026, 12, 18);

const QString NoSet = QStringLiteral("Nie zaznaczono zestawu liczb!");
const QString NoSets = QStringLiteral("Brak zestawów liczb w bazie danych");
const QString NoResults = QStringLiteral("Brak wyników losowania w bazie danych!");

// A set that wins 8x in a draw of 1..20: both its numbers are drawn.
const QList<int> Pair{3, 4};

struct Fixture {
    QTemporaryDir tmp;
    std::unique_ptr<ScriptedShell> shell =
        scriptedShell(tmp.path(), QDateTime(QDate(2026, 12, 22), QTime(20, 0)));
    WinSearch search{*shell};
    SetSelection sel;
    int spanOpened = 0;

    Fixture()
    {
        QObject::connect(&search, &WinSearch::spanPanelRequested, [this] { ++spanOpened; });
        // As the main window answers it, with the set list's selection.
        QObject::connect(&search, &WinSearch::ownSetsSearchRequested, [this] { search.searchOwnSets(sel); });
    }

    void results(const QList<DrawResult> &rs) { shell->store.results.setLoaded(rs); }

    // Stores the sets and lists them in the list box's own order, none selected.
    void sets(const QList<QPair<QString, QList<int>>> &ss, int mode = 1)
    {
        QList<NumberSet> stored;
        for (const auto &s : ss)
            stored.append(NumberSet{s.first, NumbersText::fromNumbers(s.second)});
        shell->store.numberSets.setLoaded(stored);
        sel = SetSelection();
        sel.mode = SelectionMode(mode);
        for (const auto &s : ss)
            sel.items.append(s.first);
        sel.items = NameOrder::sorted(sel.items);
        for (int i = 0; i < sel.items.size(); ++i)
            sel.selected.append(mode == 3);
    }

    void current(const QString &name)
    {
        sel.current = int(sel.items.indexOf(name));
        if (sel.mode == SelectionMode::Single)
            for (int i = 0; i < sel.selected.size(); ++i)
                sel.selected[i] = i == sel.current;
    }

    QList<WinsTable *> windows() const { return search.windows(); }
};

QStringList lines(WinsTable *w)
{
    return w->memoLines();
}

// A control of a window, by its objectName, as a user's click or key finds it.
template<typename T = QLabel>
T *control(const QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QPushButton *stopButton(const WinsTable *w)
{
    return control<QPushButton>(w, "BitBtn1");
}
QPushButton *printButton(const WinsTable *w)
{
    return control<QPushButton>(w, "BitBtn2");
}
QPushButton *closeButton(const WinsTable *w)
{
    return control<QPushButton>(w, "BitBtn3");
}
QPlainTextEdit *winLinesEdit(const WinsTable *w)
{
    return control<QPlainTextEdit>(w, "Memo1");
}
// The numbers line above the wins, as the window shows it.
QString shownNumbers(const WinsTable *w)
{
    return control(w, "Label4")->text();
}

QPushButton *chartButton(const WinsTable *w)
{
    return control<QPushButton>(w, "BitBtn4");
}

// True once no window of the search waits for its random sets any more.
bool spreadsEnded(const Fixture &f)
{
    const QList<WinsTable *> ws = f.windows();
    return std::none_of(ws.begin(), ws.end(), [](const WinsTable *w) { return w->spreadPending(); });
}

const QString StoppedRange = QStringLiteral("90% losowych zestawów: nie policzono (przerwano)");

// A figure as Polish texts write it: the digits in threes from the right, with blanks.
QString grouped(qint64 n)
{
    return QString::number(n).replace(QRegularExpression("(\\d)(?=(\\d{3})+$)"), "\\1 ");
}

QString line(const QDate &d, int hits, int prize)
{
    return d.toString("dd.MM.yyyy") + "  trafiono :" + QString::number(hits).rightJustified(2)
           + "  wygrana : " + grouped(prize) + "x";
}

QList<int> range(int from, int to)
{
    QList<int> n;
    for (int i = from; i <= to; ++i)
        n.append(i);
    return n;
}

// A wins table of `count` wins, about one page of printout for each 140.
std::unique_ptr<WinsTable> longTable(Fixture &f, int count)
{
    auto w = std::make_unique<WinsTable>(*f.shell);
    w->setWindowTitle(QStringLiteral("Tabela wygranych dla zestawu: Para (ilość liczb - 2 )"));
    w->beginSearch();
    for (int i = 0; i < count; ++i)
        w->addWinLine(line(Fri.addDays(-7 * i), 2, 8), 8 * (i + 1));
    w->endSearch();
    w->show();
    return w;
}

// Once the print job's box is up with a page done, answers it by `answer`.
void answerPrintProgress(QObject *context, const std::function<void(QDialog *)> &answer)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "PrintProgress"
            || control<QProgressBar>(box, "PrintProgressBar")->value() < 1)
            return;
        poll->stop();
        answer(box);
    });
    poll->start(5);
}

// A result for every draw weekday from the first draw to the day before
// `end`, 20 numbers drawn at random for each.
QList<DrawResult> fullData(const QDate &end)
{
    std::mt19937 rng(1996);
    QList<DrawResult> rs;
    QList<int> pool = range(1, 80);
    for (QDate d = firstDrawDay(); d < end; d = d.addDays(1)) {
        if (!DrawDays::isDrawWeekday(d))
            continue;
        std::shuffle(pool.begin(), pool.end(), rng);
        rs.append(result(d, pool.mid(0, 20)));
    }
    return rs;
}

// Today's draws sixteen times over, some 180 000: a simulation long enough
// to be caught running.
QList<DrawResult> sixteenLifetimes()
{
    QList<DrawResult> rs;
    const QList<DrawResult> one = fullData(QDate(2026, 12, 22));
    for (int i = 0; i < 16; ++i)
        rs.append(one);
    return rs;
}

// Stakes times the return of ten numbers (848016967/1666489990, counted
// exactly), rounded to whole stakes.
qint64 expectedForTen(qint64 stakes)
{
    const qint64 num = 848016967, den = 1666489990;
    return (2 * stakes * num + den) / (2 * den);
}

QString balance(qint64 stakes, qint64 wins)
{
    const qint64 d = wins - stakes;
    return QString("Stawki: %1x  Wygrane: %2x  Bilans: %3%4x")
        .arg(grouped(stakes), grouped(wins))
        .arg(d > 0   ? "+"
             : d < 0 ? "−"
                     : "")
        .arg(grouped(qAbs(d)));
}

QStringList tableRow(QTableWidget *t, int row)
{
    QStringList texts;
    for (int c = 0; c < t->columnCount(); ++c)
        texts.append(t->item(row, c)->text());
    return texts;
}

} // namespace

class WinsTest : public QObject {
    Q_OBJECT

private slots:
    // The fonts the program uses, measured as it measures them.
    void initTestCase() { prepareApplication(*qApp); }

    void winLine_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("hits");
        QTest::addColumn<qint64>("prize");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10-character date, no padding")
            << "17.12.2026" << 2 << qint64(8) << "17.12.2026  trafiono : 2  wygrana : 8x";
        QTest::newRow("8-character date, two blanks")
            << "1.2.2024" << 3 << qint64(26) << "  1.2.2024  trafiono : 3  wygrana : 26x";
        QTest::newRow("10 of 10") << "17.12.2026" << 10 << qint64(100000)
                                  << "17.12.2026  trafiono :10  wygrana : 100 000x";
    }
    void winLine()
    {
        QFETCH(QString, date);
        QFETCH(int, hits);
        QFETCH(qint64, prize);
        QFETCH(QString, expected);
        QCOMPARE(::winLine(date, hits, prize), expected);
    }

    // The three checks, in order, end the command before any window opens;
    // the status line says what was to be searched either way.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withSets");
        QTest::addColumn<bool>("withResults");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("status");
        QTest::newRow("wz1, no current set") << 1 << true << true << 1 << NoSet
                                             << "Wygrane dla zaznaczonego zestawu we wszystkich losowaniach";
        QTest::newRow("wz1, nothing stored at all")
            << 1 << false << false << 3 << NoSet << "Wygrane dla zaznaczonego zestawu w ostatnim losowaniu";
        QTest::newRow("wz2, no sets, no results")
            << 2 << false << false << 1 << NoSets
            << "Wygrane dla zaznaczonych zestawów we wszystkich losowaniach";
        QTest::newRow("wz3, no results") << 3 << true << false << 2 << NoResults
                                         << "Wygrane dla wszystkich zestawów w określonych losowaniach";
    }
    void checksInOrder()
    {
        QFETCH(int, mode);
        QFETCH(bool, withSets);
        QFETCH(bool, withResults);
        QFETCH(int, scope);
        QFETCH(QString, error);
        QFETCH(QString, status);
        Fixture f;
        if (withSets)
            f.sets({{"Para", Pair}}, mode);
        else
            f.sel.mode = SelectionMode(mode);
        if (withResults)
            f.results({result(Mon, range(1, 20))});
        f.search.chooseDrawScope(scope == 1   ? f.search.findChild<QAction *>("wl1")
                                 : scope == 2 ? f.search.findChild<QAction *>("wl2")
                                              : f.search.findChild<QAction *>("wl3"));

        f.search.searchOwnSets(f.sel);
        QCOMPARE(f.shell->errorsShown, QStringList{error});
        QVERIFY(f.windows().isEmpty());
        QCOMPARE(f.shell->status.current, Status::WinsOf);
        QCOMPARE(f.shell->status.text(Status::WinsOf), status);
    }

    void drawnSetWithoutResults()
    {
        Fixture f;
        f.search.searchDrawnSet({3, 4});
        QCOMPARE(f.shell->errorsShown, QStringList{NoResults});
        QVERIFY(f.windows().isEmpty());
        QCOMPARE(f.shell->status.current, Status::AwaitingCommand);
    }

    // A pair drawn in full on two days: two lines of 2 hits and 8x, newest first, total 16.
    void pairHitInTwoDraws()
    {
        Fixture f;
        f.sets({{"Para", Pair}, {"Inny", {70}}});
        f.current("Para");
        f.results({result(Mon, range(1, 20)), result(Tue, range(4, 23)), result(Thu, range(1, 20))});
        f.shell->interruptRequested = true; // a stale Esc does not stop the next search

        f.search.searchOwnSets(f.sel);
        QVERIFY(f.shell->errorsShown.isEmpty());
        QCOMPARE(f.windows().size(), 1);
        WinsTable *w = f.windows().first();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tabela wygranych dla zestawu: Para (ilość liczb - 2 )"));
        QCOMPARE(lines(w), QStringList({line(Thu, 2, 8), line(Mon, 2, 8)}));
        QCOMPARE(w->totalText(), QStringLiteral("16"));
        // The random pairs are played on a thread of their own meanwhile:
        // the search has ended, their simulation can still be stopped.
        QVERIFY(w->spreadPending());
        QVERIFY(stopButton(w)->isEnabled());
        QVERIFY(control<QWidget>(w, "ProgressBar1")->isVisible());
        QTRY_VERIFY(spreadsEnded(f));
        QVERIFY(!control<QWidget>(w, "ProgressBar1")->isVisible());
        // Three draws at one stake each for 16 won; two numbers return 38/79 of a stake.
        // Of the C(80,2) = 3160 pairs, 136 lie in 4..20 and win 24x, 54 more in
        // 1..20 win 16x, 54 in 21..23 with one of 4..20 win 8x, the rest 0x:
        // the 500 largest W of 10 000 pairs reach into the 16x (4.3% win 24x),
        // and (136 + 54) / 3160 = 6.0% did as well as this pair.
        QCOMPARE(w->balanceLines(), QStringList({QStringLiteral("Stawki: 3x  Wygrane: 16x  Bilans: +13x"),
                                                 QStringLiteral("Średnio oczekiwane: 1x"),
                                                 QStringLiteral("90% losowych zestawów: od 0x do 16x"),
                                                 QStringLiteral("Lepiej lub tak samo wypadło 6% losowych "
                                                                "zestawów tej wielkości na tych samych "
                                                                "losowaniach.")}));
        for (const char *name : {"Label5", "Label6", "Label7", "Label8"})
            QVERIFY2(control(w, name)->isVisible(), name);
        QCOMPARE(shownNumbers(w), QStringLiteral("Liczby : 3 4 "));
        QCOMPARE(w->numbersLine(), QStringLiteral("3 4 "));
        QVERIFY(w->isVisible());
        QVERIFY(!stopButton(w)->isEnabled());
        QVERIFY(printButton(w)->isEnabled());
        QCOMPARE(w->size(), QSize(457, 357));
        QCOMPARE(w->focusWidget(), closeButton(w));
        QCOMPARE(f.shell->status.text(Status::WinsOf),
                 QStringLiteral("Wygrane dla zaznaczonego zestawu we wszystkich losowaniach"));
    }

    void tenOfTenAddsItsFullPrize()
    {
        Fixture f;
        f.sets({{"Dziesiątka", range(1, 10)}});
        f.current("Dziesiątka");
        f.results({result(Mon, range(6, 25)), result(Thu, range(1, 20))});
        f.search.searchOwnSets(f.sel);
        WinsTable *w = f.windows().value(0);
        QVERIFY(w);
        QCOMPARE(lines(w), QStringList({line(Thu, 10, 100000), line(Mon, 5, 2)}));
        QCOMPARE(w->totalText(), QStringLiteral("100 002"));
    }

    // The lines run from the newest draw back: the window opens at the top,
    // on the newest wins, however many batches the lines came in, and a
    // view the user scrolled while the search ran stays where it was put.
    void winsOpenAtTheNewest_data()
    {
        QTest::addColumn<int>("batches");
        QTest::addColumn<bool>("userScrolls");
        QTest::newRow("one batch") << 1 << false;
        QTest::newRow("eight batches") << 8 << false;
        QTest::newRow("scrolled by the user after the first batch") << 8 << true;
    }
    void winsOpenAtTheNewest()
    {
        QFETCH(int, batches);
        QFETCH(bool, userScrolls);
        Fixture f;
        WinsTable w(*f.shell);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.beginSearch();
        QStringList ls;
        for (int i = 0; i < 400; ++i)
            ls.append(line(Fri.addDays(-7 * i), 2, 8));
        QScrollBar *bar = winLinesEdit(&w)->verticalScrollBar();
        int userAt = 0;
        for (int b = 0; b < batches; ++b) {
            for (int i = b * 400 / batches; i < (b + 1) * 400 / batches; ++i)
                w.addWinLine(ls.at(i), 8 * (i + 1));
            QCoreApplication::processEvents();
            QTest::qWait(50); // the lines go in a few times a second
            if (userScrolls && b == 0) {
                // The first batch is on screen once the text is laid out,
                // which a slow build may take longer than the wait for.
                QTRY_VERIFY(bar->maximum() > 20);
                userAt = bar->maximum() / 2;
                bar->setValue(userAt);
            }
        }
        w.endSearch();
        QCoreApplication::processEvents();
        QCOMPARE(w.memoLines(), ls);
        QVERIFY(bar->maximum() > 0); // more lines than the window shows
        QCOMPARE(bar->value(), userAt);
        if (!userScrolls)
            QCOMPARE(winLinesEdit(&w)->cursorForPosition(QPoint(4, 4)).block().text(), ls.first());
    }

    // wz3 drops the windows of sets that never won; wz2 keeps every selected set's window.
    void windowsPerSetScope_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("empty");
        const QString t = "Tabela wygranych dla zestawu: %1 (ilość liczb - %2 )";
        QTest::newRow("wz3: only the two winners")
            << 3 << QList<bool>{true, true, true, true, true}
            << QStringList{t.arg("Beta").arg(2), t.arg("Delta").arg(1)} << 0;
        QTest::newRow("wz2, all five selected")
            << 2 << QList<bool>{true, true, true, true, true}
            << QStringList{t.arg("Alfa").arg(2), t.arg("Beta").arg(2), t.arg("Delta").arg(1),
                           t.arg("Epsilon").arg(3), t.arg("Gamma").arg(1)}
            << 3;
        QTest::newRow("wz2, two selected") << 2 << QList<bool>{false, true, false, true, false}
                                           << QStringList{t.arg("Beta").arg(2), t.arg("Epsilon").arg(3)} << 1;
    }
    void windowsPerSetScope()
    {
        QFETCH(int, mode);
        QFETCH(QList<bool>, selected);
        QFETCH(QStringList, titles);
        QFETCH(int, empty);
        Fixture f;
        // Stored out of list order; the list (and the windows) go alphabetically.
        f.sets(
            {{"Gamma", {79}}, {"Beta", Pair}, {"Epsilon", {60, 61, 62}}, {"Alfa", {70, 71}}, {"Delta", {5}}},
            mode);
        f.sel.selected = selected;
        f.results({result(Mon, range(1, 20)), result(Thu, range(2, 21))});

        f.search.searchOwnSets(f.sel);
        QStringList got;
        int brak = 0;
        for (WinsTable *w : f.windows()) {
            got.append(w->windowTitle());
            if (lines(w) == QStringList{"BRAK WYGRANYCH"}) {
                ++brak;
                QVERIFY(!printButton(w)->isEnabled());
                QCOMPARE(w->totalText(), QStringLiteral("0"));
            } else {
                QVERIFY(printButton(w)->isEnabled());
            }
        }
        QCOMPARE(got, titles);
        QCOMPARE(brak, empty);
    }

    // wl3 looks at the last record of the list only, even when an older draw won.
    void lastDrawOnly()
    {
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        f.results({result(Mon, range(1, 20)), result(Thu, range(41, 60))});
        f.search.chooseDrawScope(f.search.findChild<QAction *>("wl3"));
        QVERIFY(f.search.findChild<QAction *>("wl3")->isChecked()
                && !f.search.findChild<QAction *>("wl1")->isChecked());
        QVERIFY(f.search.restrictedScope());
        QCOMPARE(f.spanOpened, 0);

        f.search.searchOwnSets(f.sel);
        QCOMPARE(lines(f.windows().value(0)), QStringList{"BRAK WYGRANYCH"});
        QCOMPARE(f.windows().value(0)->balanceLines().value(0), balance(1, 0));

        // The last record is the one appended last, whatever its day.
        f.results({result(Thu, range(41, 60)), result(Mon, range(1, 20))});
        f.search.searchOwnSets(f.sel);
        QCOMPARE(f.windows().size(), 2);
        QCOMPARE(lines(f.windows().value(1)), QStringList{line(Mon, 2, 8)});
        QCOMPARE(f.windows().value(1)->balanceLines().value(0), balance(1, 8));
        QCOMPARE(f.shell->status.text(Status::WinsOf),
                 QStringLiteral("Wygrane dla zaznaczonego zestawu w ostatnim losowaniu"));
    }

    void oneDaySpan()
    {
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        f.results({result(Mon, range(1, 20)), result(Tue, range(1, 20)), result(Thu, range(1, 20))});
        f.search.chooseDrawScope(f.search.findChild<QAction *>("wl2"));
        QCOMPARE(f.spanOpened, 1);
        QVERIFY(f.shell->analysis.spanForWinSearch);
        QVERIFY(f.search.findChild<QAction *>("wl2")->isChecked()
                && !f.search.findChild<QAction *>("wl1")->isChecked()
                && !f.search.findChild<QAction *>("wl3")->isChecked());
        f.shell->analysis.spanStart = Tue;
        f.shell->analysis.spanEnd = Tue;

        f.search.searchOwnSets(f.sel);
        QCOMPARE(lines(f.windows().value(0)), QStringList{line(Tue, 2, 8)});
        QCOMPARE(f.windows().value(0)->totalText(), QStringLiteral("8"));
    }

    // The drawn set: a restricted scope (wl2 or wl3) means the span, not the last draw.
    void drawnSet_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("wl1: every draw")
            << 1 << QStringList{line(Thu, 2, 8), line(Tue, 2, 8), line(Mon, 2, 8)};
        QTest::newRow("wl3: the whole span") << 3 << QStringList{line(Tue, 2, 8), line(Mon, 2, 8)};
    }
    void drawnSet()
    {
        QFETCH(int, scope);
        QFETCH(QStringList, expected);
        Fixture f;
        f.results({result(Mon, range(1, 20)), result(Tue, range(1, 20)), result(Thu, range(1, 20))});
        f.shell->analysis.spanStart = Mon;
        f.shell->analysis.spanEnd = Tue;
        if (scope == 3)
            f.search.chooseDrawScope(f.search.findChild<QAction *>("wl3"));

        f.search.searchDrawnSet({4, 3});
        QCOMPARE(f.windows().size(), 1);
        WinsTable *w = f.windows().first();
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Tabela wygranych dla zestawu wylosowanego  (ilość liczb - 2 )"));
        QCOMPARE(lines(w), expected);
        QCOMPARE(shownNumbers(w), QString());
        QCOMPARE(w->numbersLine(), QStringLiteral("4 3 "));
        QCOMPARE(f.shell->status.current, Status::AwaitingCommand);

        // A drawn set that never won keeps its window with the notice.
        f.search.searchDrawnSet({79, 80});
        QCOMPARE(f.windows().size(), 2);
        QCOMPARE(lines(f.windows().at(1)), QStringList{"BRAK WYGRANYCH"});
    }

    // "Przerwij" during a search of several sets: the window keeps what it found,
    // no further window opens.
    void stopDuringSearch()
    {
        Fixture f;
        f.sets({{"A", Pair}, {"B", Pair}, {"C", Pair}}, 3);
        QList<DrawResult> rs;
        for (int i = 0; i < 600; ++i)
            rs.append(result(firstDrawDay().addDays(i), range(1, 20)));
        f.results(rs);

        QTimer clicker;
        clicker.setInterval(0);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            WinsTable *w = f.windows().value(0);
            if (w && w->hasLines() && stopButton(w)->isEnabled())
                QTest::mouseClick(stopButton(w), Qt::LeftButton);
        });
        clicker.start();
        f.search.searchOwnSets(f.sel);
        clicker.stop();

        QCOMPARE(f.windows().size(), 1);
        WinsTable *w = f.windows().first();
        QVERIFY(f.shell->interruptRequested);
        QCOMPARE(lines(w).size(), f.search.eventsEvery);
        QCOMPARE(w->totalText(), grouped(8 * f.search.eventsEvery));
        // The figures of the draws gone through, marked as stopped.
        QCOMPARE(w->balanceLines().value(0),
                 balance(f.search.eventsEvery, 8 * f.search.eventsEvery) + QStringLiteral(" (przerwano)"));
        // No random sets to set a part of the draws against: no range, and no share.
        QCOMPARE(w->balanceLines().mid(2), QStringList{StoppedRange});
        QVERIFY(!w->spreadPending());
        QVERIFY(!stopButton(w)->isEnabled());
        QVERIFY(printButton(w)->isEnabled());
    }

    // The simulation of the random sets runs after the search, on a thread
    // of its own: "Przerwij" in the window and Esc on the main window (the
    // shell's flag) stop it, and the range says that it was stopped.
    void simulationStopped_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Przerwij") << true;
        QTest::newRow("Esc on the main window") << false;
    }
    void simulationStopped()
    {
        QFETCH(bool, byButton);
        Fixture f;
        const QList<int> ten{3, 11, 19, 27, 35, 43, 51, 59, 67, 75};
        f.sets({{"Dziesiątka", ten}});
        f.current("Dziesiątka");
        f.results(sixteenLifetimes());
        f.search.searchOwnSets(f.sel);
        WinsTable *w = f.windows().value(0);
        QVERIFY(w && w->spreadPending());
        if (byButton)
            CLICK(stopButton(w));
        else
            f.shell->interruptRequested = true;
        QTRY_VERIFY(!w->spreadPending());
        QCOMPARE(w->balanceLines().mid(2), QStringList{StoppedRange});
        QVERIFY(!stopButton(w)->isEnabled());
        QVERIFY(!control(w, "Label8")->isVisible());
        // The chart shows the set's balance, without a band.
        CLICK(chartButton(w));
        QVERIFY(w->balanceChart()->bandLowPoints().isEmpty());
        QCOMPARE(w->balanceChart()->balancePoints().last().y(),
                 qreal(w->totalText().remove(' ').toLongLong() - f.shell->store.results.count()));
    }

    // Windows closed, or gone, before their simulation ends take no harm and
    // do no harm; the windows left get the range.
    void windowClosedDuringTheSimulation()
    {
        Fixture f;
        f.sets({{"A", Pair}, {"B", {5, 6}}, {"C", {7, 8}}}, 3);
        f.results(fullData(QDate(2026, 12, 22)));
        f.search.searchOwnSets(f.sel);
        QCOMPARE(f.windows().size(), 3);
        QVERIFY(f.windows().at(0)->spreadPending());
        delete f.windows().at(0);
        WinsTable *hidden = f.windows().at(0);
        CLICK(closeButton(hidden));
        QTRY_VERIFY(spreadsEnded(f));
        QCOMPARE(f.windows().size(), 2);
        for (WinsTable *w : f.windows())
            QVERIFY(w->balanceLines().value(2).startsWith("90% losowych zestawów: od "));
        QVERIFY(!hidden->isVisible());
    }

    // With 16 times today's draws the windows answer all along: the event
    // loop never waits 100 ms while the search and its simulation run, and
    // the end of the program stops a running simulation at once.
    void longSimulationKeepsTheProgramResponsive()
    {
        auto f = std::make_unique<Fixture>();
        f->sets({{"Para", {79, 80}}}); // a rare win: the lines' view is not what is timed
        f->current("Para");
        f->results(sixteenLifetimes());
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticks.start();
        QTimer::singleShot(0, [&] { f->search.searchOwnSets(f->sel); });
        QTRY_VERIFY(!f->windows().isEmpty() && f->windows().first()->spreadPending());
        // A tenth of the way through, while it still runs: the test means something.
        const auto *bar = control<QProgressBar>(f->windows().first(), "ProgressBar1");
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() >= bar->maximum() / 10);
        QVERIFY(f->windows().first()->spreadPending());
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(longest < 100, qPrintable(QString("%1 ms").arg(longest)));
#endif
        clock.restart();
        f.reset();
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }

    // "Wykres bilansu" draws the set's W − S draw by draw from the oldest
    // draw on, the expected balance S·(μ − 1) and, once simulated, the band
    // of the random sets; saved as a PNG through the safe write, printed on a page.
    void balanceChart()
    {
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        // Oldest first: 8x, nothing (one of the two drawn), 8x.
        f.results({result(Mon, range(1, 20)), result(Tue, range(4, 23)), result(Thu, range(1, 20))});
        f.search.searchOwnSets(f.sel);
        WinsTable *w = f.windows().value(0);
        QVERIFY(w && chartButton(w)->isEnabled());
        QTRY_VERIFY(spreadsEnded(f));
        CLICK(chartButton(w));
        BalanceChart *c = w->balanceChart();
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->balancePoints(), (QList<QPointF>{{0, 0}, {1, 7}, {2, 6}, {3, 13}}));
        // μ of two numbers: 8x when both are among the 20, C(20,2) / C(80,2) = 190 / 3160.
        const QList<QPointF> expected = c->expectedPoints();
        QCOMPARE(expected.size(), 2);
        QCOMPARE(expected.first(), QPointF(0, 0));
        QCOMPARE(expected.last().x(), 3.0);
        QVERIFY(qFuzzyCompare(expected.last().y(), 3 * (8.0 * 190 / 3160 - 1)));
        // The band: from (0, 0) through a checkpoint after each of the three draws.
        const BalanceSpread s = simulateSpread(
            2, walkedDraws(f.shell->store.results.items(), DrawMasks(), DrawWindow()), PrizeTable());
        QList<QPointF> low{{0, 0}}, high{{0, 0}};
        for (const SpreadCheckpoint &k : s.band) {
            low.append(QPointF(qreal(k.draws), qreal(k.low)));
            high.append(QPointF(qreal(k.draws), qreal(k.high)));
        }
        QCOMPARE(low.size(), 4);
        QCOMPARE(c->bandLowPoints(), low);
        QCOMPARE(c->bandHighPoints(), high);
        QCOMPARE(c->heading(), QStringList{w->windowTitle()} + w->balanceLines());

        // The PNG, as the picture is shown; a file that cannot be written: the write error.
        QVERIFY(QTest::qWaitForWindowExposed(c));
        f.shell->fileAnswers << QDir(f.tmp.path()).filePath("bilans"); // ".png" is added
        CLICK(control<QPushButton>(c, "SaveChartButton"));
        const QImage image(QDir(f.tmp.path()).filePath("bilans.png"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), control<QWidget>(c, "BalancePicture")->size() * c->devicePixelRatioF());
        f.shell->fileAnswers << QDir(f.tmp.path()).filePath("brak/bilans.png");
        CLICK(control<QPushButton>(c, "SaveChartButton"));
        QCOMPARE(f.shell->errorsShown, QStringList{writeError("bilans.png", "Brak pliku lub katalogu")});

        // One page: the title, the heading, the chart with its legend.
        QImage device(10, 10, QImage::Format_RGB32);
        const PrintLayout pl = c->printLayout(&device, 1000, 1400);
        QCOMPARE(pl.title, QStringLiteral("Wykres bilansu"));
        QCOMPARE(pl.pageCount(), 1);
        QCOMPARE(pl.items.last().kind, PrintItem::Drawing);
        const QString pdf = QDir(f.tmp.path()).filePath("bilans.pdf");
        f.shell->printToPdf = pdf;
        CLICK(control<QPushButton>(c, "PrintChartButton"));
        QCOMPARE(f.shell->errorsShown.size(), 1);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QCOMPARE(text.count('\f'), 1);
        for (const QString &l : c->heading())
            QVERIFY2(text.simplified().contains(l.simplified()), qPrintable(l));
        QVERIFY(text.contains("bilans zestawu W − S") && text.contains("90% losowych zestawów"));
    }

    // A search that would open more than 200 windows asks first; Cancel
    // leaves everything as it was, OK searches.
    void manyWindowsAskFirst_data()
    {
        QTest::addColumn<int>("sets");
        QTest::addColumn<bool>("answer");
        QTest::newRow("200 sets: no question") << 200 << false;
        QTest::newRow("201 sets, cancelled") << 201 << false;
        QTest::newRow("201 sets, confirmed") << 201 << true;
    }
    void manyWindowsAskFirst()
    {
        QFETCH(int, sets);
        QFETCH(bool, answer);
        Fixture f;
        QList<QPair<QString, QList<int>>> ss;
        for (int i = 0; i < sets; ++i)
            ss.append({QStringLiteral("Zestaw %1").arg(i, 3, 10, QLatin1Char('0')), {81 - 1 - i % 60, 80}});
        f.sets(ss, 3);
        f.results({result(QDate(2026, 12, 17), range(1, 20))}); // no set wins: no window stays
        f.shell->confirmAnswers = {answer};
        int opened = 0;
        QObject::connect(&f.search, &WinSearch::searchEnded, [&] { ++opened; });
        f.search.searchOwnSets(f.sel);
        const QString question = QString::fromUtf8("Wyszukiwanie otworzy 201 okien. Kontynuować?");
        QCOMPARE(f.shell->questionsAsked, sets > 200 ? QStringList{question} : QStringList());
        QCOMPARE(opened, sets > 200 && !answer ? 0 : 1);
        QVERIFY(f.windows().isEmpty());
    }

    // F6 or the drawn numbers window while a search runs start nothing; afterwards
    // a search opens a new window beside the old one.
    void noSecondSearchWhileOneRuns()
    {
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        f.results({result(Mon, range(1, 20)), result(Thu, range(1, 20))});
        f.search.findChild<QAction *>("Szukajwygranych2")->setEnabled(true);
        int during = -1;
        QTimer::singleShot(0, [&] {
            QVERIFY(f.search.searching());
            TRIGGER(f.search.findChild<QAction *>("Szukajwygranych2"));
            f.search.searchDrawnSet({3, 4});
            during = int(f.windows().size());
        });
        f.search.searchOwnSets(f.sel);
        QCOMPARE(during, 1);
        QCOMPARE(f.windows().size(), 1);
        QVERIFY(!f.search.searching());

        TRIGGER(f.search.findChild<QAction *>("Szukajwygranych2"));
        QCOMPARE(f.windows().size(), 2);
        QVERIFY(f.windows().at(0) != f.windows().at(1));
    }

    void closeAndEscOnlyHide()
    {
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        f.results({result(Mon, range(1, 20))});
        f.search.searchOwnSets(f.sel);
        WinsTable *w = f.windows().value(0);
        QVERIFY(w && w->isVisible());
        QTest::mouseClick(closeButton(w), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.windows().size(), 1);

        w->show();
        winLinesEdit(w)->setFocus();
        QTest::keyClick(winLinesEdit(w), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.windows().value(0), w);
        QCOMPARE(lines(w), QStringList{line(Mon, 2, 8)});
    }

    // Only the table in front keeps the picture of its window. One behind it,
    // uncovered, paints itself whole, exactly as it looks, and lets the
    // picture go again; raised and made active, it keeps it.
    void tablesBehindKeepNoPicture()
    {
        Fixture f;
        f.sets({{"Alfa", Pair}, {"Beta", {5}}, {"Gamma", {79}}}, 3);
        f.results({result(Mon, range(1, 20)), result(Thu, range(2, 21))});
        f.search.searchOwnSets(f.sel);
        QTRY_VERIFY(spreadsEnded(f));
        QCoreApplication::processEvents();
        const QList<WinsTable *> ws = f.windows();
        QCOMPARE(ws.size(), 2);
        WinsTable *behind = ws.at(0), *front = ws.at(1);
        QTRY_VERIFY(!behind->keepsPicture());
        QTRY_VERIFY(front->keepsPicture());

        // What the window system shows of a window is what its picture holds.
        auto onScreen = [](WinsTable *w) { return w->screen()->grabWindow(w->winId()).toImage(); };
        auto drawn = [](WinsTable *w) { return w->grab().toImage(); };
        auto uncover = [](WinsTable *w) {
            QExposeEvent expose(QRegion(QRect(QPoint(), w->size())));
            QCoreApplication::sendEvent(w->windowHandle(), &expose);
        };
        uncover(behind);
        QVERIFY(behind->keepsPicture());
        QCOMPARE(onScreen(behind), drawn(behind));
        QTRY_VERIFY(!behind->keepsPicture());

        // A change while behind: painted whole, then let go.
        behind->showBalance(WinBalance{});
        QTRY_VERIFY(!behind->keepsPicture());
        uncover(behind);
        QCOMPARE(onScreen(behind), drawn(behind));

        behind->raise();
        behind->activateWindow();
        QTRY_VERIFY(behind->isActiveWindow());
        uncover(behind);
        QCoreApplication::processEvents();
        QVERIFY(behind->keepsPicture());
        QCOMPARE(onScreen(behind), drawn(behind));

        // Hidden, none keeps it.
        for (WinsTable *w : ws)
            QTest::mouseClick(closeButton(w), Qt::LeftButton);
        QTRY_VERIFY(!behind->keepsPicture() && !front->keepsPicture());
    }

    // Seven lines: four on the left without their leading blanks, three on the
    // right as they are; a line that does not fit starts a page one line from
    // its top. Each page ends at the top right with its number.
    void printLayout()
    {
        QImage device(10, 10, QImage::Format_RGB32);
        const int W = 1000;
        QFont head("Times New Roman CE");
        head.setPointSize(14);
        head.setBold(true);
        QFont body("Courier CE");
        body.setPointSize(12);
        const int t1 = textHeight(&device, head);
        const int h = textHeight(&device, body);
        const int top = 6 * h;
        const int H = top + 2 * h; // room for two rows on the first page

        QStringList ls;
        for (int i = 1; i <= 7; ++i)
            ls.append(QString("  %1.2.2024  trafiono : 2  wygrana : 8x").arg(i));
        const QString title = "Tabela wygranych dla zestawu: Para (ilość liczb - 2 )";
        const PrintLayout pl = winsTablePrintLayout(&device, W, H, title, "56", "3 4 ", ls);

        QCOMPARE(pl.title, QStringLiteral("Tabela wygranych"));
        QCOMPARE(pl.pageCount(), 2);
        struct Want {
            PrintItem::Kind kind;
            int x, y; // x -1: the text ends at 0.97·W
            QString text;
        };
        const QString s = "Liczby: 3 4 ";
        const QList<Want> want{
            {PrintItem::Text, (W - textWidth(&device, head, title)) / 2, 2 * t1, title},
            {PrintItem::Line, 30, 3 * t1, {}},
            {PrintItem::Text, 50, 4 * t1, "Łączna wygrana :  56x"},
            {PrintItem::Text, W - 30 - textWidth(&device, head, s), 4 * t1, s},
            {PrintItem::Line, 30, 5 * t1, {}},
            {PrintItem::Text, 50, top, ls[0].trimmed()},
            {PrintItem::Text, 550, top, ls[4]},
            {PrintItem::Text, 50, top + h, ls[1].trimmed()},
            {PrintItem::Text, 550, top + h, ls[5]},
            {PrintItem::Text, -1, 0, "Strona 1 z 2"},
            {PrintItem::NewPage, 0, 0, {}},
            {PrintItem::Text, 50, h, ls[2].trimmed()},
            {PrintItem::Text, 550, h, ls[6]},
            {PrintItem::Text, 50, 2 * h, ls[3].trimmed()},
            {PrintItem::Text, -1, 0, "Strona 2 z 2"},
        };
        QCOMPARE(pl.items.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            const PrintItem &it = pl.items.at(i);
            QCOMPARE(it.kind, want[i].kind);
            if (it.kind == PrintItem::NewPage)
                continue;
            const int x = want[i].x >= 0 ? want[i].x : 970 - textWidth(&device, it.font, it.text);
            QCOMPARE(it.at, QPoint(x, want[i].y));
            QCOMPARE(it.text, want[i].text);
            // A page number stands in the line's height above the first lines and the title.
            if (want[i].x < 0)
                QVERIFY(textHeight(&device, it.font) <= std::min(h, t1));
            if (it.kind == PrintItem::Line)
                QCOMPARE(it.to, QPoint(970, want[i].y));
            if (it.kind == PrintItem::Text)
                QCOMPARE(it.font.bold(), i < 5);
        }
    }

    // The balance lines stand under the total, a line each, with the rule and
    // the body moved down by as many lines.
    void printLayoutWithBalance()
    {
        QImage device(10, 10, QImage::Format_RGB32);
        QFont head("Times New Roman CE");
        head.setPointSize(14);
        head.setBold(true);
        QFont body("Courier CE");
        body.setPointSize(12);
        const int t = textHeight(&device, head), h = textHeight(&device, body);
        const QStringList balanceLines{balance(3, 8), "Średnio oczekiwane: 1x"};
        const PrintLayout pl = winsTablePrintLayout(&device, 1000, 100000, "Tabela", "8", "3 4 ",
                                                    {line(Mon, 2, 8)}, balanceLines);
        QCOMPARE(pl.items.size(), 9);
        QCOMPARE(pl.items.at(2).text, QStringLiteral("Łączna wygrana :  8x"));
        QCOMPARE(pl.items.at(2).at, QPoint(50, 4 * t));
        QCOMPARE(pl.items.at(4).text, balanceLines.at(0));
        QCOMPARE(pl.items.at(4).at, QPoint(50, 5 * t));
        QCOMPARE(pl.items.at(5).text, balanceLines.at(1));
        QCOMPARE(pl.items.at(5).at, QPoint(50, 6 * t));
        QCOMPARE(pl.items.at(6).kind, PrintItem::Line);
        QCOMPARE(pl.items.at(6).at, QPoint(30, 7 * t));
        QCOMPARE(pl.items.at(6).to, QPoint(970, 7 * t));
        QCOMPARE(pl.items.at(7).text, line(Mon, 2, 8));
        QCOMPARE(pl.items.at(7).at, QPoint(50, 6 * h + 2 * t));
        QCOMPARE(pl.items.at(8).text, QStringLiteral("Strona 1 z 1"));
    }

    // The printout on the paper sizes the print dialog offers most: every text
    // lies wholly on the page, every win line inside its column (the left
    // one ends a blank before the right one begins), in order, in two columns
    // at no less than 8 points, or in one where even 8 points would not fit;
    // every page has its number at the top right, above all else on it.
    void printFitsThePage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("columns");
        QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait) << 2;
        QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << 2;
        QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait) << 2;
        QTest::newRow("Letter landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape) << 2;
        QTest::newRow("A6 portrait") << int(QPageSize::A6) << int(QPageLayout::Portrait) << 1;
    }
    void printFitsThePage()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(int, columns);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
        printer.setPageOrientation(QPageLayout::Orientation(orientation));
        const int W = printer.width(), H = printer.height();

        // Every prize there is, from the widest lines down, on enough days for several pages.
        QStringList ls;
        const QList<QPair<int, qint64>> wins{{10, 100000}, {9, 24000}, {8, 10000}, {7, 2500},
                                             {6, 600},     {5, 330},   {4, 40},    {2, 8}};
        for (int i = 0; i < 240; ++i) {
            const auto &w = wins[i % wins.size()];
            ls.append(::winLine(QDate(1999, 7, 9).addDays(-i).toString("dd.MM.yyyy"), w.first, w.second));
        }
        // The longest title and numbers a set can have (a name is at most 20 characters).
        const QString title = "Tabela wygranych dla zestawu: Zakłady środowe 2024 (ilość liczb - 10 )";
        // The widest balance a lifetime of draws can bring, stopped.
        const QStringList balanceLines{"Stawki: 9 999x  Wygrane: 1 234 567x  Bilans: +1 224 568x (przerwano)",
                                       "Średnio oczekiwane: 5 088x"};
        const PrintLayout pl = winsTablePrintLayout(&printer, W, H, title, "1 234 567",
                                                    "11 22 33 44 55 66 77 78 79 80 ", ls, balanceLines);
        QVERIFY(pl.pageCount() >= 2);

        const int x05 = roundHalfEven(0.05 * W), x55 = roundHalfEven(0.55 * W);
        const int x97 = roundHalfEven(0.97 * W);
        QStringList left, right, header, pageNumbers;
        int headerRight = -1; // where "Łączna wygrana" ends
        int headerBottom = 0; // where the last text above the body ends
        int page = 1;
        QList<int> pageTops{H}, pageNumberBottoms{0}; // each page's highest other text, its number's end
        for (const PrintItem &it : pl.items) {
            if (it.kind == PrintItem::NewPage) {
                ++page;
                pageTops.append(H);
                pageNumberBottoms.append(0);
            }
            if (it.kind != PrintItem::Text)
                continue;
            const int width = textWidth(&printer, it.font, it.text);
            const QString where = it.text + QString(" at %1,%2").arg(it.at.x()).arg(it.at.y());
            QVERIFY2(it.at.x() >= 0 && it.at.x() + width <= W, qPrintable(where));
            QVERIFY2(it.at.y() >= 0 && it.at.y() + textHeight(&printer, it.font) <= H, qPrintable(where));
            if (it.text.startsWith(QStringLiteral("Strona "))) {
                QCOMPARE(it.text, QStringLiteral("Strona %1 z %2").arg(page).arg(pl.pageCount()));
                QCOMPARE(it.at, QPoint(x97 - width, 0));
                pageNumbers.append(it.text);
                pageNumberBottoms.last() = textHeight(&printer, it.font);
                continue;
            }
            pageTops.last() = std::min(pageTops.last(), it.at.y());
            if (!it.text.contains("trafiono")) {
                header.append(it.text);
                headerBottom = std::max(headerBottom, it.at.y() + textHeight(&printer, it.font));
            } else if (left.isEmpty()) {
                QVERIFY2(it.at.y() >= headerBottom, qPrintable(where)); // the body under the header
            }
            if (balanceLines.contains(it.text))
                QVERIFY2(it.at.x() == x05 && it.at.x() + width <= x97, qPrintable(where));
            if (it.text.startsWith(QStringLiteral("Łączna wygrana")))
                headerRight = it.at.x() + width;
            if (it.text.startsWith("Liczby: "))
                QVERIFY2(headerRight >= 0 && headerRight < it.at.x(), qPrintable(where));
            if (!it.text.contains("trafiono"))
                continue;
            if (it.at.x() == x05) {
                if (columns == 2) {
                    QVERIFY2(it.font.pointSize() >= 8, qPrintable(where));
                    QVERIFY2(it.at.x() + width + textWidth(&printer, it.font, " ") <= x55, qPrintable(where));
                } else {
                    QVERIFY2(it.at.x() + width <= x97, qPrintable(where));
                }
                left.append(it.text);
            } else {
                QCOMPARE(it.at.x(), x55);
                QVERIFY2(it.at.x() + width <= x97, qPrintable(where));
                right.append(it.text);
            }
        }
        QCOMPARE(pageNumbers.size(), pl.pageCount());
        for (int p = 0; p < pl.pageCount(); ++p)
            QVERIFY2(pageNumberBottoms.at(p) <= pageTops.at(p), qPrintable(QString("page %1").arg(p + 1)));
        // The balance follows the total and the numbers.
        QCOMPARE(header.mid(3), balanceLines);
        QCOMPARE(left, ls.mid(0, columns == 2 ? 120 : 240));
        QCOMPARE(right, ls.mid(columns == 2 ? 120 : 240));
    }

    // Each window prints its own set's numbers and total.
    void printing()
    {
        Fixture f;
        f.sets({{"Para", Pair}, {"Trójka", {1, 2, 3}}}, 2);
        f.sel.selected = {true, true};
        // One winning draw among ten.
        QList<DrawResult> rs{result(Mon, range(1, 20))};
        for (int i = 1; i < 10; ++i)
            rs.append(result(Mon.addDays(i), range(41, 60)));
        f.results(rs);
        f.search.searchOwnSets(f.sel);
        QCOMPARE(f.windows().size(), 2);
        QTRY_VERIFY(spreadsEnded(f));
        QImage device(10, 10, QImage::Format_RGB32);
        const PrintLayout first = f.windows().at(0)->printLayout(&device, 1000, 1000);
        const PrintLayout second = f.windows().at(1)->printLayout(&device, 1000, 1000);
        QCOMPARE(first.items.at(3).text, QStringLiteral("Liczby: 3 4 "));
        QCOMPARE(second.items.at(3).text, QStringLiteral("Liczby: 1 2 3 "));
        QCOMPARE(second.items.at(2).text, QStringLiteral("Łączna wygrana :  26x"));
        QCOMPARE(first.items.at(4).text, balance(10, 8));
        QCOMPARE(second.items.at(4).text, balance(10, 26));
        QCOMPARE(second.items.at(5).text, QStringLiteral("Średnio oczekiwane: 5x"));
        // Under E the random sets of each window's own size, as the model figures them.
        const std::vector<DrawMasks::Mask> draws = walkedDraws(rs, DrawMasks(rs), DrawWindow());
        const BalanceSpread pairs = simulateSpread(2, draws, PrizeTable());
        const BalanceSpread threes = simulateSpread(3, draws, PrizeTable());
        QCOMPARE(first.items.at(6).text, spreadRangeText(pairs));
        QCOMPARE(first.items.at(7).text, betterOrEqualLine(pairs, 8));
        QCOMPARE(second.items.at(6).text, spreadRangeText(threes));
        QCOMPARE(second.items.at(7).text, betterOrEqualLine(threes, 26));
        QCOMPARE(second.items.at(8).kind, PrintItem::Line);

        f.shell->printToPdf = QDir(f.tmp.path()).filePath("tabela.pdf");
        QVERIFY(printButton(f.windows().at(0))->isEnabled());
        QTest::mouseClick(printButton(f.windows().at(0)), Qt::LeftButton);
        QVERIFY(f.shell->errorsShown.isEmpty());
        QVERIFY(readBytes(f.shell->printToPdf).startsWith("%PDF"));
        const QString text = pdfText(f.shell->printToPdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        // On the paper in this order: the total, the balance, the expectation, the wins.
        const QString flat = text.simplified();
        const qsizetype total = flat.indexOf(QStringLiteral("Łączna wygrana : 8x"));
        const qsizetype bal = flat.indexOf(QStringLiteral("Stawki: 10x Wygrane: 8x Bilans: −2x"));
        const qsizetype expected = flat.indexOf(QStringLiteral("Średnio oczekiwane: 5x"));
        const qsizetype spread = flat.indexOf(spreadRangeText(pairs));
        const qsizetype share = flat.indexOf(betterOrEqualLine(pairs, 8));
        const qsizetype win = flat.indexOf(line(Mon, 2, 8).simplified());
        QVERIFY2(total >= 0 && total < bal && bal < expected && expected < spread && spread < share
                     && share < win,
                 qPrintable(flat));
    }

    // A print that fails is reported, and leaves the printer usable: the next
    // print goes to the PDF file chosen after it, with the table's lines.
    void printingAfterAFailedPrint_data()
    {
        QTest::addColumn<bool>("noPrinter");
        QTest::newRow("no printer set up") << true;
        QTest::newRow("PDF in a missing folder") << false;
    }
    void printingAfterAFailedPrint()
    {
        QFETCH(bool, noPrinter);
        Fixture f;
        f.sets({{"Para", Pair}});
        f.current("Para");
        f.results({result(Mon, range(1, 20)), result(Tue, range(3, 22))});
        f.search.searchOwnSets(f.sel);
        WinsTable *w = f.windows().value(0);
        QVERIFY(w && printButton(w)->isEnabled());

        if (noPrinter) {
            f.shell->printing.printer()->setOutputFormat(QPrinter::PdfFormat);
            f.shell->printing.printer()->setOutputFileName(QString());
        } else {
            f.shell->printToPdf = QDir(f.tmp.path()).filePath("no/such/folder/tabela.pdf");
        }
        QTest::mouseClick(printButton(w), Qt::LeftButton);
        QCOMPARE(f.shell->errorsShown, QStringList{"Nie udało się wydrukować tabeli wygranych."});

        const QString pdf = QDir(f.tmp.path()).filePath("tabela.pdf");
        f.shell->printToPdf = pdf;
        QTest::mouseClick(printButton(w), Qt::LeftButton);
        QCOMPARE(f.shell->errorsShown.size(), 1);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        // pdftotext gives a run of blanks as one.
        const QString flat = text.simplified();
        QVERIFY(flat.contains(QStringLiteral("Łączna wygrana : 16x")));
        QVERIFY(flat.contains(line(Tue, 2, 8).simplified() + " " + line(Mon, 2, 8).simplified()));
    }
    // A long printout runs while the event loop goes on turning: a 5 ms
    // timer never waits as long as a tenth of the job, and the PDF has
    // every page.
    void printingKeepsTheEventLoopTurning()
    {
        Fixture f;
        const std::unique_ptr<WinsTable> w = longTable(f, 14000);
        const int pages = w->printLayout(f.shell->printing.printer(), f.shell->printing.printer()->width(),
                                         f.shell->printing.printer()->height())
                              .pageCount();
        QVERIFY2(pages >= 95, qPrintable(QString::number(pages)));
        f.shell->printToPdf = QDir(f.tmp.path()).filePath("tabela.pdf");
        QElapsedTimer job;
        job.start();
        const ts::LongestPause pause;
        CLICK(printButton(w.get()));
        const qint64 took = job.elapsed();
        QTest::qWait(20); // a pause shows at the timer's next turn
        QVERIFY(f.shell->errorsShown.isEmpty());
        QVERIFY2(
            pause.longest() < 100,
            qPrintable(
                QStringLiteral("%1 ms without a turn in a job of %2 ms").arg(pause.longest()).arg(took)));
        const QString text = pdfText(f.shell->printToPdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QCOMPARE(text.count('\f'), pages);
        QVERIFY(text.contains(QStringLiteral("Strona %1 z %1").arg(pages)));
    }

    // A job stopped from its box leaves the PDF of an earlier print as it
    // was, and no unfinished file beside it; the next print replaces it whole.
    void aStoppedPrintLeavesTheEarlierFile_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Przerwij") << false;
        QTest::newRow("Esc") << true;
    }
    void aStoppedPrintLeavesTheEarlierFile()
    {
        QFETCH(bool, byEscape);
        Fixture f;
        const std::unique_ptr<WinsTable> w = longTable(f, 14000);
        const QString pdf = QDir(f.tmp.path()).filePath("tabela.pdf");
        const QByteArray earlier = "%PDF-1.4 the earlier printout";
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        file.close();
        const QStringList before = QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden);
        f.shell->printToPdf = pdf;
        f.shell->printing.progressDelayMs = 0;

        QString shown;
        answerPrintProgress(w.get(), [&](QDialog *box) {
            shown = control<QLabel>(box, "PrintProgressText")->text();
            if (byEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(control<QPushButton>(box, "PrintStopButton"), Qt::LeftButton);
        });
        CLICK(printButton(w.get()));
        QVERIFY2(shown.startsWith(QStringLiteral("Drukowanie: strona ")), qPrintable(shown));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.shell->errorsShown.isEmpty());
        QCOMPARE(readBytes(pdf), earlier);
        QCOMPARE(QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden), before);

        f.shell->printing.progressDelayMs = 60000;
        CLICK(printButton(w.get()));
        QVERIFY(f.shell->errorsShown.isEmpty());
        QVERIFY(readBytes(pdf).startsWith("%PDF") && readBytes(pdf) != earlier);
        QCOMPARE(QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // The PDF writer reports no failed write: on a full disk the job ends as
    // if it had printed, with a file cut short. That file must not take the
    // earlier one's place, and the user must hear that nothing was printed.
    void aPrintOnAFullDiskKeepsTheEarlierFile()
    {
        SmallDisk disk("64k");
        if (!disk.mounted)
            QSKIP("no small disk can be mounted here (needs root)");
        Fixture f;
        const std::unique_ptr<WinsTable> w = longTable(f, 2000);
        const QString pdf = disk.path("tabela.pdf");
        const QByteArray earlier = "%PDF-1.4 the earlier printout";
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        file.close();
        disk.fill();
        f.shell->printToPdf = pdf;
        f.shell->printing.progressDelayMs = 60000;

        CLICK(printButton(w.get()));
        QCOMPARE(f.shell->errorsShown, QStringList{"Nie udało się wydrukować tabeli wygranych."});
        QCOMPARE(readBytes(pdf), earlier);
        QCOMPARE(QDir(disk.dir()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"tabela.pdf", "zapchaj"}));
    }

    // ---- the balance on a lifetime of draws ----

    // Every draw since the first: the stakes are the draws in the scope, the
    // wins are the table's total, the expectation the stakes times the return
    // of ten numbers; for own sets and for a drawn set alike.
    void balanceOnFullData_data()
    {
        QTest::addColumn<bool>("drawnSet");
        QTest::addColumn<int>("scope");
        QTest::newRow("own set, every draw") << false << 1;
        QTest::newRow("own set, a span") << false << 2;
        QTest::newRow("own set, the last draw") << false << 3;
        QTest::newRow("drawn set, every draw") << true << 1;
        QTest::newRow("drawn set, the span of wl3") << true << 3;
    }
    void balanceOnFullData()
    {
        QFETCH(bool, drawnSet);
        QFETCH(int, scope);
        Fixture f;
        const QList<int> ten{3, 11, 19, 27, 35, 43, 51, 59, 67, 75};
        f.sets({{"Dziesiątka", ten}});
        f.current("Dziesiątka");
        const QList<DrawResult> rs = fullData(QDate(2026, 12, 22));
        f.results(rs);
        const QDate from(2001, 1, 1), to(2010, 12, 31);
        f.shell->analysis.spanStart = from;
        f.shell->analysis.spanEnd = to;
        f.search.chooseDrawScope(scope == 1   ? f.search.findChild<QAction *>("wl1")
                                 : scope == 2 ? f.search.findChild<QAction *>("wl2")
                                              : f.search.findChild<QAction *>("wl3"));
        if (drawnSet)
            f.search.searchDrawnSet(ten);
        else
            f.search.searchOwnSets(f.sel);

        qint64 stakes = rs.size();
        if (scope == 3 && !drawnSet)
            stakes = 1;
        else if (scope != 1)
            stakes = std::count_if(rs.begin(), rs.end(),
                                   [&](const DrawResult &r) { return r.date >= from && r.date <= to; });
        QVERIFY(stakes > 1000 || stakes == 1);

        WinsTable *w = f.windows().value(0);
        QVERIFY(w);
        qint64 summed = 0;
        for (const QString &l : lines(w))
            if (l != "BRAK WYGRANYCH")
                summed += l.section(':', -1).chopped(1).remove(' ').toLongLong();
        const qint64 wins = w->totalText().remove(' ').toLongLong();
        QCOMPARE(summed, wins);
        QCOMPARE(w->balanceLines(),
                 QStringList({balance(stakes, wins),
                              QString("Średnio oczekiwane: %1x").arg(grouped(expectedForTen(stakes)))}));
        QVERIFY(control(w, "Label5")->isVisible() && control(w, "Label6")->isVisible());
    }

    // ---- the odds window ----

    // Opened from the end of "Wyg&rane" at the size of the current set, or at
    // 10 without one; while it is open it follows the set made current.
    // Esc hides it, F1 opens its help.
    void oddsWindowFollowsTheCurrentSet()
    {
        MainFixture f(QDateTime(QDate(2026, 12, 22), QTime(20, 0)));
        f.pf.writeSets({{"Piątka", NumbersText::fromNumbers(range(1, 5))},
                        {"Trójka", NumbersText::fromNumbers({7, 8, 9})}});
        QVERIFY(f.start());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        WinSearch *search = f.window->findChild<WinSearch *>();
        QCOMPARE(f.window->findChild<QMenu *>("Wygrane1")->actions().last(),
                 search->findChild<QAction *>("Szanse1"));
        QCOMPARE(search->findChild<QAction *>("Szanse1")->text(), QStringLiteral("S&zanse..."));
        QListWidget *list = f.window->findChild<QListWidget *>("ListBox1");
        auto clickSet = [list](const QString &name) {
            const auto items = list->findItems(name, Qt::MatchExactly);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(items.first()).center());
        };

        TRIGGER(search->findChild<QAction *>("Szanse1"));
        OddsWindow *odds = search->oddsWindow();
        QVERIFY(odds && odds->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), odds);
        QCOMPARE(odds->windowTitle(), QStringLiteral("Szanse wygranej"));
        QCOMPARE(odds->chosenSize(), 10);
        QCOMPARE(control<QTableWidget>(odds, "oddsTable")->rowCount(), 11);

        clickSet("Piątka");
        QCOMPARE(odds->chosenSize(), 5);
        QCOMPARE(control<QTableWidget>(odds, "oddsTable")->rowCount(), 6);
        clickSet("Trójka");
        QCOMPARE(odds->chosenSize(), 3);

        // The user comes back to the window to ask for its help.
        odds->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), odds);
        auto *sizeSelector = control<QSpinBox>(odds, "sizeSelector");
        sizeSelector->setFocus();
        QTest::keyClick(sizeSelector, Qt::Key_F1);
        QCOMPARE(f.shell->helpShown.value(f.shell->helpShown.size() - 1), int(HelpTopic::Odds));
        QTest::keyClick(sizeSelector, Qt::Key_Escape);
        QVERIFY(!odds->isVisible());

        // Hidden, it waits; opened again, it takes the current set.
        clickSet("Piątka");
        QCOMPARE(odds->chosenSize(), 3);
        TRIGGER(search->findChild<QAction *>("Szanse1"));
        QCOMPARE(search->oddsWindow(), odds);
        QVERIFY(odds->isVisible());
        QCOMPARE(odds->chosenSize(), 5);

        // A second click takes the set away: the next opening is at 10.
        clickSet("Piątka");
        QVERIFY(!f.window->findChild<OwnSets *>()->hasCurrent());
        QCOMPARE(odds->chosenSize(), 5);
        TRIGGER(search->findChild<QAction *>("Szanse1"));
        QCOMPARE(odds->chosenSize(), 10);
    }

    // "Bilans zestawów" from the menu: it sits after the search, checks as
    // the search does, shows the sets the list selects over the draws chosen,
    // and a row's Enter opens that set's wins table.
    void setBalancesFromTheMenu()
    {
        MainFixture f(QDateTime(QDate(2026, 12, 22), QTime(20, 0)));
        f.pf.writeSets({{"Piątka", NumbersText::fromNumbers(range(1, 5))},
                        {"Trójka", NumbersText::fromNumbers({7, 8, 9})}});
        QVERIFY(f.start());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        WinSearch *search = f.window->findChild<WinSearch *>();
        QAction *command = search->findChild<QAction *>("Bilanszestawow1");
        const QList<QAction *> items = f.window->findChild<QMenu *>("Wygrane1")->actions();
        QCOMPARE(items.indexOf(command), items.indexOf(search->findChild<QAction *>("Szukajwygranych2")) + 1);
        QCOMPARE(command->text(), QStringLiteral("&Bilans zestawów..."));

        // No results yet: the search's own message, and no window.
        TRIGGER(f.window->findChild<QAction *>("wz3"));
        TRIGGER(command);
        QCOMPARE(f.shell->errorsShown, QStringList{"Brak wyników losowania w bazie danych!"});
        QVERIFY(!search->setBalancesWindow());

        const QDate day(2026, 12, 21);
        f.shell->store.results.append(result(day, twenty(1)));
        f.shell->store.results.append(result(day.addDays(-1), twenty(21)));
        TRIGGER(command);
        SetBalances *w = search->setBalancesWindow();
        QVERIFY(w && w->isVisible());
        QTRY_VERIFY(!w->running());
        QCOMPARE(w->rowCount(), 3); // two sets and the total
        QCOMPARE(w->rowTexts(0).mid(0, 3), (QStringList{"Piątka", "5", "2x"}));
        QCOMPARE(w->rowTexts(1).mid(0, 3), (QStringList{"Trójka", "3", "2x"}));

        auto *table = w->findChild<QTableView *>("balanceTable");
        table->setFocus();
        table->setCurrentIndex(table->model()->index(1, 0));
        QTest::keyClick(table, Qt::Key_Return);
        QTRY_COMPARE(search->windows().size(), 1);
        QVERIFY(search->windows().first()->windowTitle().contains(QStringLiteral("Trójka")));
    }

    // The table and the lines under it, against the chances counted apart.
    void oddsWindowShowsTheOdds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("bottom");
        QTest::addColumn<QString>("chance");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("pounds");
        QTest::newRow("1") << 1 << QStringList{"1", "1 : 4,0", "25,00%", "2x"}
                           << QStringList{"0", "1 : 1,3", "75,00%", ""} << "1 : 4,0"
                           << "50,0%"
                           << "50";
        QTest::newRow("5") << 5 << QStringList{"5", "1 : 1 551", "0,0645%", "330x"}
                           << QStringList{"0", "1 : 4,4", "22,72%", ""} << "1 : 10"
                           << "50,2%"
                           << "50";
        QTest::newRow("8") << 8 << QStringList{"8", "1 : 230 115", "0,000435%", "10 000x"}
                           << QStringList{"0", "1 : 11", "8,83%", ""} << "1 : 9,8"
                           << "50,9%"
                           << "51";
        QTest::newRow("10") << 10 << QStringList{"10", "1 : 8 911 711", "0,0000112%", "100 000x"}
                            << QStringList{"0", "1 : 22", "4,58%", ""} << "1 : 4,7"
                            << "50,9%"
                            << "51";
    }
    void oddsWindowShowsTheOdds()
    {
        QFETCH(int, size);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        QFETCH(QString, chance);
        QFETCH(QString, back);
        QFETCH(QString, pounds);
        Fixture f;
        OddsWindow odds(*f.shell);
        odds.showForSize(size);
        QVERIFY(odds.isVisible());
        auto *table = control<QTableWidget>(&odds, "oddsTable");
        QCOMPARE(table->rowCount(), size + 1);
        QCOMPARE(tableRow(table, 0), top);
        QCOMPARE(tableRow(table, size), bottom);
        QCOMPARE(control(&odds, "prizeChanceLabel")->text(), "Szansa jakiejkolwiek wygranej: " + chance);
        QCOMPARE(control(&odds, "returnLabel")->text(), "Średni zwrot ze stawki: " + back);
        QCOMPARE(control(&odds, "returnSentenceLabel")->text(),
                 "Z każdych postawionych 100 zł wraca średnio około " + pounds
                     + " zł, bez względu na to, jakie liczby się wybierze.");
    }
};

QTEST_MAIN(WinsTest)
#include "test_wins.moc"
