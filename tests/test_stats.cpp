// The frequency analysis: its counts, the table lines and their three orders,
// the printout, the parameters panel as the user drives it, and the chart
// window of the counts.

#include "TestSupport.h"
#include "app/Program.h"

#include "app/MainWindow.h"
#include "generator/DrawCommands.h"
#include "winnings/WinSearch.h"
#include "stats/AnalysisPanel.h"
#include "stats/model/Frequency.h"
#include "stats/FrequencyChart.h"
#include "stats/PairsView.h"
#include "stats/StatisticsTable.h"
#include "stats/model/Pairs.h"

#include <QAction>
#include <QAreaSeries>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QClipboard>
#include <QTableWidget>
#include <QtTest>

#include <random>

using namespace ts;

namespace {

const QDateTime Evening(QDate(2026, 12, 22), QTime(20, 0)); // a Tuesday
const QDate Mon14(2026, 12, 14), Tue15(2026, 12, 15), Thu17(2026, 12, 17);

using Counts = std::array<quint16, 81>;

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

QList<int> range(int from, int to)
{
    QList<int> r;
    for (int x = from; x <= to; ++x)
        r.append(x);
    return r;
}

// The number in characters 19 to 22 of each line.
QList<int> numbersOf(const QStringList &lines)
{
    QList<int> r;
    for (const QString &l : lines)
        r.append(l.mid(18, 4).trimmed().toInt());
    return r;
}

// Three draws with ties: 1-10 once (two draws back), 11-20 twice (one back),
// 21-30 twice (in the last draw), 31-40 once (in the last draw), 41-80 never.
void addTieFixture(ResultList &results)
{
    results.append(result(Mon14, twenty(1)));
    results.append(result(Tue15, twenty(11)));
    results.append(result(Thu17, twenty(21)));
}

// The shell, the panel on a host window, the table window and the main window's
// side of the hooks, recorded.
struct Rig {
    ProgramFolder folder;
    std::unique_ptr<ScriptedShell> shell;
    QWidget host;
    AnalysisPanel *panel = nullptr;
    OnDemand<StatisticsTable> table{[this] { return std::make_unique<StatisticsTable>(*shell); }};

    QStringList hints = QStringList(81, QString());
    int hintCalls = 0;
    int resetCalls = 0, cancelCalls = 0, newDataCalls = 0;
    QList<int> drawParamsShown;
    int drawParamsWindowShown = 0;
    bool drawParamsVisible = false;
    QList<std::array<quint16, 81>> recomputedWith;

    explicit Rig(const QDateTime &now = Evening)
    {
        shell = scriptedShell(folder.dir(), now);
        panel = new AnalysisPanel(*shell, &host);
        panel->setTableWindow(&table);
        QObject::connect(panel, &AnalysisPanel::boardHintRequested, [this](int x, const QString &t) {
            hints[x] = t;
            ++hintCalls;
        });
        QObject::connect(panel, &AnalysisPanel::setListResetRequested, [this] { ++resetCalls; });
        // As the entry panel does: cancelling new data ends entry mode.
        QObject::connect(panel, &AnalysisPanel::entryCancelRequested, [this] {
            ++cancelCalls;
            panel->setEntryMode(false);
        });
        QObject::connect(panel, &AnalysisPanel::newDataEnableRequested, [this] { ++newDataCalls; });
        QObject::connect(panel, &AnalysisPanel::drawParamsRequested, [this](int n) {
            drawParamsShown.append(n);
            drawParamsVisible = true;
        });
        QObject::connect(panel, &AnalysisPanel::drawParamsWindowRequested, [this] {
            ++drawParamsWindowShown;
            drawParamsVisible = true;
        });
        // As the program does: only draw parameters on screen compute again.
        QObject::connect(panel, &AnalysisPanel::drawParamsRecomputeRequested, [this] {
            if (drawParamsVisible)
                recomputedWith.append(shell->analysis.timesDrawn);
        });
        host.resize(400, 300);
        host.show();
    }

    AnalysisState &a() { return shell->analysis; }
    ResultList &results() { return shell->store.results; }
    template<typename T>
    T *find(const char *name) const
    {
        T *w = host.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QString label8() const { return find<QLabel>("Label8")->text(); }
    QString label9() const { return find<QLabel>("Label9")->text(); }
    void press(const char *name, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(find<QWidget>(name), b);
    }
    // Opens the panel with a picked start and end.
    void openOn(const QDate &start, const QDate &end)
    {
        TRIGGER(find<QAction>("Parametry1"));
        shell->dateAnswers = {start, end};
        press("RB3");
        press("RB6");
    }
    void run() { QTest::mouseClick(find<QPushButton>("BitBtn3"), Qt::LeftButton); }
    QAction *tableItem(const char *name) { return table->findChild<QAction *>(QString::fromLatin1(name)); }
};

// The 40 draw days up to the evening's Tuesday. Number 1 is in every draw,
// 80 in none, the other 19 of each draw go round 2 to 79 (9 or 10 times
// each): 1 and 80 lie outside the band E +- 2 sigma = 10 +- 5.48, and 80
// waits the whole span, beyond the gap line.
QList<DrawResult> fortyDraws()
{
    QList<QDate> days;
    for (QDate d = Evening.date(); days.size() < 40; d = d.addDays(-1))
        if (DrawDays::isDrawWeekday(d))
            days.prepend(d);
    QList<DrawResult> draws;
    for (int j = 0; j < 40; ++j) {
        QList<int> numbers{1};
        for (int i = 0; i < 19; ++i)
            numbers.append(2 + (j * 19 + i) % 78);
        draws.append(result(days[j], numbers));
    }
    return draws;
}

// The whole program on a folder with the forty draws, for the chart's roads.
struct ChartRig {
    ProgramFolder pf;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<Program> program;
    const QList<DrawResult> draws = fortyDraws();

    ChartRig()
    {
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        pf.writeResults(draws);
        shell = scriptedShell(pf.dir(), Evening);
        program = std::make_unique<Program>(*shell);
        if (!program->start())
            qFatal("the program did not start");
    }
    AnalysisPanel *panel() const { return program->mainWindow->findChild<AnalysisPanel *>(); }
    template<typename T>
    T *find(const char *name) const
    {
        T *w = panel()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    FrequencyChart *chart() const { return program->frequencyChart.get(); }
    StatisticsTable *table() const { return program->statisticsTable.get(); }
    QAction *menuItem() const { return program->mainWindow->findChild<QAction *>("Wykres1"); }
    QAction *popupItem() const { return table()->findChild<QAction *>("Wykres2"); }
    // F4, a picked start and end, F9: as the user runs an analysis.
    void analyse(const QDate &start, const QDate &end)
    {
        TRIGGER(find<QAction>("Parametry1"));
        shell->dateAnswers = {start, end};
        QTest::mouseClick(find<QRadioButton>("RB3"), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>("RB6"), Qt::LeftButton);
        TRIGGER(find<QAction>("Analizuj1"));
    }
    QString day(int j) const { return draws[j].date.toString("dd.MM.yyyy"); }
};

// A series or bar set of the chart window, by name, from the chart of its tab.
template<typename T>
T *chartPart(const FrequencyChart *c, const char *name)
{
    for (const QChartView *view : c->findChildren<QChartView *>())
        if (T *part = view->chart()->findChild<T *>(QString::fromLatin1(name)))
            return part;
    qFatal("no chart part %s", name);
}

template<typename T = QWidget>
T *chartChild(const FrequencyChart *c, const char *name)
{
    T *w = c->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// The labels of the numbers that stand out, over a chart, in the order of their numbers.
QList<QGraphicsSimpleTextItem *> numberLabels(const QChart *chart)
{
    QList<QGraphicsSimpleTextItem *> labels;
    for (QGraphicsItem *item : chart->childItems())
        if (auto *label = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item))
            labels.append(label);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const QGraphicsSimpleTextItem *a, const QGraphicsSimpleTextItem *b) {
                         return a->data(0).toInt() < b->data(0).toInt();
                     });
    return labels;
}

QList<double> heights(const QBarSet *bars)
{
    QList<double> h;
    for (int i = 0; i < bars->count(); ++i)
        h.append(bars->at(i));
    return h;
}

QList<int> xs(const QXYSeries *series)
{
    QList<int> xs;
    for (const QPointF &p : series->points())
        xs.append(qRound(p.x()));
    return xs;
}

QList<int> sorted(QList<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The y of a line across the chart, once it is level.
double levelOf(const QXYSeries *line)
{
    const QList<QPointF> ps = line->points();
    if (ps.size() != 2 || ps[0].y() != ps[1].y() || ps[0].x() > 1 || ps[1].x() < 80)
        return qQNaN();
    return ps[0].y();
}

// A list's row as the pairs tab writes it: the pair, its count, E, p and q.
QString pairRow(const PairFigure &f)
{
    return QString("%1 – %2 | %3 | %4 | %5 | %6")
        .arg(f.a)
        .arg(f.b)
        .arg(f.count)
        .arg(QLocale(QLocale::Polish).toString(f.expected, 'f', 1), probabilityText('p', f.logP),
             probabilityText('q', f.logQ));
}

QStringList pairRows(const QList<PairFigure> &pairs)
{
    QStringList rows;
    for (const PairFigure &f : pairs)
        rows.append(pairRow(f));
    return rows;
}

// Some 180 000 draws, sixteen times today's: counted long enough to be
// caught while the window must answer.
QList<DrawResult> sixteenTimesTodaysDraws()
{
    std::mt19937 rng(1996);
    QList<int> pool = range(1, 80);
    QList<DrawResult> draws;
    QDate day = QDate(1996, 3, 18);
    for (int i = 0; i < 180000; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        draws.append(result(day, pool.mid(0, 20)));
        if (i % 16 == 15)
            day = day.addDays(1);
    }
    return draws;
}
} // namespace

class StatsTest : public QObject {
    Q_OBJECT
private slots:
    // The fonts the program uses, measured as it measures them.
    void initTestCase() { prepareApplication(*qApp); }

    // ---------------------------------------------------------------- model

    void tableLine_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("since");
        QTest::addColumn<QString>("line");
        const QString last = QStringLiteral(" w ostatnim losowaniu  ");
        QTest::newRow("never drawn") << 7 << 0 << 12 << "    nie wylosowano   7" + spaces(26);
        QTest::newRow("once, in the last draw") << 80 << 1 << 0 << "   1 raz liczba     80   " + last;
        QTest::newRow("once, draws followed")
            << 3 << 1 << 4 << "   1 raz liczba      3   ost.-   4 losow. wstecz";
        QTest::newRow("five times, two back")
            << 7 << 5 << 2 << "   5 razy liczba     7   ost.-   2 losow. wstecz";
        QTest::newRow("two digits, last draw") << 12 << 42 << 0 << "  42 razy liczba    12   " + last;
        QTest::newRow("three digits")
            << 45 << 517 << 999 << " 517 razy liczba    45   ost.- 999 losow. wstecz";
        QTest::newRow("four digits") << 1 << 2501 << 1000
                                     << "2501 razy liczba     1   ost.-1000 losow. wstecz";
    }
    void tableLine()
    {
        QFETCH(int, x);
        QFETCH(int, times);
        QFETCH(int, since);
        QFETCH(QString, line);
        AnalysisState s;
        s.timesDrawn[x] = quint16(times);
        s.drawsSinceLast[x] = quint16(since);
        QCOMPARE(line.size(), 48);
        QCOMPARE(::tableLine(x, s), line);
    }

    void countsTheSpanInListOrderWithProgress()
    {
        DataStore store;
        // Out of the span on both sides, then eight draws; the last appended
        // one is older but stands last in the list, so it counts as the latest.
        store.results.append(result(QDate(2026, 11, 30), twenty(61)));
        for (int i = 0; i < 7; ++i)
            store.results.append(result(QDate(2026, 12, 3).addDays(i), twenty(1 + i)));
        store.results.append(result(QDate(2026, 12, 20), twenty(61)));
        store.results.append(result(QDate(2026, 12, 1), twenty(41)));

        AnalysisState s;
        s.spanStart = QDate(2026, 12, 1);
        s.spanEnd = QDate(2026, 12, 9);
        s.timesDrawn.fill(9); // what an earlier run left
        QList<int> progress;
        const int n = countFrequencies(store.results, s, [&](int p) { progress.append(p); });

        QCOMPARE(n, 8);
        QCOMPARE(int(s.spanDrawCount), 8);
        // j / 8 x 100, halves to the even neighbour: 12.5 -> 12, 37.5 -> 38.
        QCOMPARE(progress, QList<int>({0, 12, 25, 38, 50, 62, 75, 88}));
        QCOMPARE(int(s.timesDrawn[1]), 1);
        QCOMPARE(int(s.drawsSinceLast[1]), 7); // in the first counted draw
        QCOMPARE(int(s.timesDrawn[7]), 7);     // draws 1..7 all hold 7
        QCOMPARE(int(s.drawsSinceLast[7]), 1);
        QCOMPARE(int(s.timesDrawn[41]), 1); // the appended older day, counted last
        QCOMPARE(int(s.drawsSinceLast[41]), 0);
        QCOMPARE(int(s.timesDrawn[61]), 0); // both of its days lie outside
        QCOMPARE(int(s.drawsSinceLast[61]), 8);
        int total = 0;
        for (int x = 1; x <= 80; ++x)
            total += s.timesDrawn[x];
        QCOMPARE(total, 8 * 20);
    }

    void lineOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("space before digit") << " 9"
                                            << "10";
        QTest::newRow("space before letter") << " z"
                                             << "a ";
        QTest::newRow("digit before letter") << "9"
                                             << "a";
        QTest::newRow("sign before digit") << "ost.-"
                                           << "ost0";
        QTest::newRow("case ignored, then letters") << "Abc"
                                                    << "abd";
        QTest::newRow("prefix first") << "ab"
                                      << "ab ";
        QTest::newRow("not drawn before drawn once") << "    nie wylosowano  80"
                                                     << "   1 raz liczba      1";
    }
    void lineOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(compareTableLines(a, b) < 0);
        QVERIFY(compareTableLines(b, a) > 0);
        QCOMPARE(compareTableLines(a, a), 0);
        QCOMPARE(compareTableLines(QStringLiteral("RAZ"), QStringLiteral("raz")), 0);
    }

    void reorderKeysGiveBackTheLines()
    {
        DataStore store;
        addTieFixture(store.results);
        AnalysisState s;
        s.spanStart = Mon14;
        s.spanEnd = Thu17;
        countFrequencies(store.results, s);
        for (int x = 1; x <= 80; ++x) {
            const QString line = ::tableLine(x, s);
            const QString byNumber = numberOrderKey(line);
            const QString byLast = lastDrawOrderKey(line);
            QCOMPARE(byNumber.left(4), line.mid(18, 4));
            QCOMPARE(byLast.left(26), line.mid(22));
            QCOMPARE(lineFromNumberOrderKey(byNumber), line);
            QCOMPARE(lineFromLastDrawOrderKey(byLast), line);
        }
    }

    // ---------------------------------------------------------- table window

    void tableOrders()
    {
        ProgramFolder folder;
        auto shell = scriptedShell(folder.dir(), Evening);
        addTieFixture(shell->store.results);
        shell->analysis.spanStart = Mon14;
        shell->analysis.spanEnd = Thu17;
        countFrequencies(shell->store.results, shell->analysis);
        QStringList lines;
        for (int x = 1; x <= 80; ++x)
            lines.append(::tableLine(x, shell->analysis));

        StatisticsTable t(*shell);
        auto *w1 = t.findChild<QAction *>("w1");
        auto *w2 = t.findChild<QAction *>("w2");
        auto *w3 = t.findChild<QAction *>("w3");
        auto *bevel = t.findChild<QFrame *>("Bevel1");
        auto *list = t.findChild<StatsListBox *>("ListBox1");
        auto *reorderList = t.findChild<StatsListBox *>("ListBox2");
        QVERIFY(w1 && w2 && w3 && bevel && list && reorderList && t.findChild<QAction *>("Drukuj1"));
        QVERIFY(t.isHidden());
        auto state = [&] {
            return QString("%1%2%3 %4,%5")
                .arg(w1->isEnabled())
                .arg(w2->isEnabled())
                .arg(w3->isEnabled())
                .arg(bevel->x())
                .arg(bevel->width());
        };

        t.fill(3, lines, Mon14, Thu17);
        QVERIFY(t.isVisible());
        QCOMPARE(t.windowTitle(), QStringLiteral("Ilość losowań: 3"));
        const QList<int> byCount = range(41, 80) + range(1, 10) + range(31, 40) + range(11, 30);
        QCOMPARE(numbersOf(t.lines()), byCount);
        QCOMPARE(state(), QStringLiteral("011 40,110"));

        TRIGGER(w2);
        QCOMPARE(numbersOf(t.lines()), range(1, 80));
        QCOMPARE(t.lines(), lines);
        QCOMPARE(state(), QStringLiteral("101 180,60"));
        QVERIFY(!list->sorted());
        QVERIFY(reorderList->isHidden());

        TRIGGER(w3);
        // Not drawn; the last draw by count then number; one back; two back.
        const QList<int> byLast =
            range(41, 80) + range(31, 40) + range(21, 30) + range(11, 20) + range(1, 10);
        QCOMPARE(numbersOf(t.lines()), byLast);
        QCOMPARE(state(), QStringLiteral("110 265,185"));

        // A new analysis in an unsorted order keeps the number order of its lines.
        t.fill(3, lines, Mon14, Thu17);
        QCOMPARE(numbersOf(t.lines()), range(1, 80));

        TRIGGER(w1);
        QCOMPARE(numbersOf(t.lines()), byCount);
        QVERIFY(list->sorted());
        QCOMPARE(state(), QStringLiteral("011 40,110"));
        QCOMPARE(list->count(), 80);
    }

    void tableHidesOnEscAndClose()
    {
        ProgramFolder folder;
        auto shell = scriptedShell(folder.dir(), Evening);
        StatisticsTable t(*shell);
        t.fill(0, {}, Mon14, Mon14);
        QVERIFY(t.isVisible());
        QTest::keyClick(t.findChild<StatsListBox *>("ListBox1"), Qt::Key_Escape);
        QVERIFY(t.isHidden());
        t.fill(0, {}, Mon14, Mon14);
        QVERIFY(!t.close());
        QVERIFY(t.isHidden());
    }

    void printLayout_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<QList<int>>("xs"); // the six column starts
        QTest::addColumn<bool>("fullSize"); // the fonts at 16, 12 and 8 points
        QTest::newRow("1000 pixels") << 1000 << QList<int>({20, 200, 250, 520, 700, 750}) << true;
        // 0.5 -> 0 and 17.5 -> 18: halves go to the even neighbour (the fonts
        // get smaller on so narrow a page).
        QTest::newRow("25 pixels") << 25 << QList<int>({0, 5, 6, 13, 18, 19}) << false;
    }
    void printLayout()
    {
        QFETCH(int, W);
        QFETCH(QList<int>, xs);
        QFETCH(bool, fullSize);
        QImage device(100, 100, QImage::Format_RGB32);
        QStringList lines;
        AnalysisState s;
        for (int x = 1; x <= 80; ++x) {
            s.timesDrawn[x] = quint16(x % 3);
            lines.append(::tableLine(x, s));
        }
        const PrintLayout L = statsPrintLayout(&device, W, 100000, "01.01.2026", "22.12.2026",
                                               QStringLiteral("Ilość losowań: 3"), lines);
        QCOMPARE(L.title, QStringLiteral("Analiza wylosowanych liczb"));
        QCOMPARE(L.pageCount(), 1);

        const QFont title = L.items[0].font;
        const int h12 = textHeight(&device, L.items[1].font);
        const int y0 = 10 * h12;
        const int h = L.items[11].at.y() - L.items[5].at.y(); // one row of the table font
        QVERIFY(h > 0);

        QCOMPARE(L.items.size(), 2 + 3 + 80 * 3);
        const PrintItem &t0 = L.items[0];
        QCOMPARE(t0.text, QStringLiteral("Analiza wylosowanych liczb"));
        QVERIFY(t0.font.bold());
        if (fullSize) {
            QCOMPARE(t0.font.pointSize(), 16);
            QCOMPARE(L.items[1].font.pointSize(), 12);
        }
        QCOMPARE(t0.at.y(), 3 * textHeight(&device, title));
        QCOMPARE(t0.at.x(), (W - textWidth(&device, title, t0.text)) / 2);
        const PrintItem &t1 = L.items[1];
        QCOMPARE(t1.text,
                 QStringLiteral("w okresie : od dnia 01.01.2026 do dnia 22.12.2026   - Ilość losowań: 3"));
        QCOMPARE(t1.at.y(), 7 * h12);
        QVERIFY(!t1.font.bold());

        auto isLine = [&](int i, QPoint a, QPoint b) {
            return L.items[i].kind == PrintItem::Line && L.items[i].at == a && L.items[i].to == b;
        };
        QVERIFY(isLine(2, {20, y0}, {W - 40, y0}));
        QVERIFY(isLine(3, {20, y0 + 42 * h}, {W - 40, y0 + 42 * h}));
        QVERIFY(isLine(4, {W / 2, y0}, {W / 2, y0 + 42 * h}));

        // Row i holds line i on the left and line i + 40 on the right, number in bold.
        QList<PrintItem> texts = L.items.mid(5);
        for (int i = 0; i < 40; ++i) {
            const QList<PrintItem> r = texts.mid(i * 6, 6);
            for (int k = 0; k < 6; ++k) {
                QCOMPARE(r[k].at.y(), y0 + (i + 1) * h);
                QCOMPARE(r[k].at.x(), xs[k]);
                QCOMPARE(r[k].font.bold(), k % 3 == 1);
                if (fullSize)
                    QCOMPARE(r[k].font.pointSize(), 8);
            }
            QCOMPARE(r[0].text + r[1].text + r[2].text, lines[i]);
            QCOMPARE(r[3].text + r[4].text + r[5].text, lines[i + 40]);
            QCOMPARE(r[1].text, lines[i].mid(18, 4));
        }
    }

    // On the paper sizes the print dialog offers most, every piece of every
    // row lies wholly on the page, before the next piece of its row, and
    // each half before the line between the halves or the end of the rules.
    void printFitsThePage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape);
        QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait);
        QTest::newRow("Letter landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape);
        QTest::newRow("A5 portrait: narrower") << int(QPageSize::A5) << int(QPageLayout::Portrait);
        QTest::newRow("A5 landscape: lower") << int(QPageSize::A5) << int(QPageLayout::Landscape);
    }
    void printFitsThePage()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
        printer.setPageOrientation(QPageLayout::Orientation(orientation));
        const int W = printer.width(), H = printer.height();

        // The widest lines: four-digit counts and four-digit draws back.
        AnalysisState s;
        QStringList lines;
        for (int x = 1; x <= 80; ++x) {
            s.timesDrawn[x] = quint16(x == 80 ? 0 : 1000 + x);
            s.drawsSinceLast[x] = quint16(x % 2 ? 0 : 1000 + x);
            lines.append(::tableLine(x, s));
        }
        const PrintLayout L = statsPrintLayout(&printer, W, H, "18.03.1996", "22.12.2026",
                                               QStringLiteral("Ilość losowań: 6422"), lines);
        int bottom = 0;
        for (const PrintItem &it : L.items)
            if (it.kind == PrintItem::Line)
                bottom = std::max(bottom, std::max(it.at.y(), it.to.y()));
        QVERIFY(bottom <= H);

        QList<PrintItem> texts;
        for (const PrintItem &it : L.items)
            if (it.kind == PrintItem::Text)
                texts.append(it);
        QCOMPARE(texts.size(), 2 + 80 * 3);
        for (int i = 0; i < texts.size(); ++i) {
            const PrintItem &it = texts[i];
            const int end = it.at.x() + textWidth(&printer, it.font, it.text);
            const QString where = it.text + QString(" at %1,%2").arg(it.at.x()).arg(it.at.y());
            QVERIFY2(it.at.x() >= 0 && end <= W, qPrintable(where));
            QVERIFY2(it.at.y() >= 0 && it.at.y() + textHeight(&printer, it.font) <= bottom,
                     qPrintable(where));
            if (i < 2)
                continue;
            const int piece = (i - 2) % 6; // left: 0 1 2, right: 3 4 5
            if (piece == 2)
                QVERIFY2(end <= W / 2, qPrintable(where));
            else if (piece == 5)
                QVERIFY2(end <= W - 40, qPrintable(where));
            else
                QVERIFY2(end <= texts[i + 1].at.x(), qPrintable(where));
        }
    }

    void printsOnePageToPdf()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Mon14, Thu17);
        r.run();
        TRIGGER(r.tableItem("w2"));
        const QString pdf = r.folder.path("tabela.pdf");
        r.shell->printToPdf = pdf;
        TRIGGER(r.tableItem("Drukuj1"));
        QVERIFY2(r.shell->errorsShown.isEmpty(), qPrintable(r.shell->errorsShown.join('|')));
        QVERIFY(QFileInfo(pdf).size() > 0);

        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QCOMPARE(text.count('\f'), 1); // one page
        QVERIFY(text.contains("Analiza wylosowanych liczb"));
        QVERIFY(text.contains(QRegularExpression(
            "w okresie : od dnia 14\\.12\\.2026 do dnia 17\\.12\\.2026 +- Ilo\\S+ losowa\\S+: 3")));
        // 40 rows, each with a line of the left and the right half: 1 beside 41 ... 40 beside 80.
        QStringList rows;
        for (const QString &l : text.split('\n'))
            if (l.contains("liczba") || l.contains("wylosowano"))
                rows.append(l.simplified());
        QCOMPARE(rows.size(), 40);
        QCOMPARE(rows.first(), QStringLiteral("1 raz liczba 1 ost.- 2 losow. wstecz nie wylosowano 41"));
        QCOMPARE(rows.last(), QStringLiteral("1 raz liczba 40 w ostatnim losowaniu nie wylosowano 80"));
    }

    // The heading names the span the table was counted over, not a span
    // accepted since on the panel for the win search or the draw parameters.
    void printNamesTheTablesSpan_data()
    {
        QTest::addColumn<bool>("forDrawParams");
        QTest::newRow("then a span for the draw parameters") << true;
        QTest::newRow("then a span for the win search") << false;
    }
    void printNamesTheTablesSpan()
    {
        QFETCH(bool, forDrawParams);
        Rig r;
        addTieFixture(r.results());
        r.openOn(Tue15, Tue15);
        r.run();
        (forDrawParams ? r.a().spanForDrawParams : r.a().spanForWinSearch) = true;
        r.openOn(Mon14, Thu17);
        r.run();
        QCOMPARE(int(r.a().spanDrawCount), 3);
        QCOMPARE(r.table->windowTitle(), QStringLiteral("Ilość losowań: 1"));

        const QString pdf = r.folder.path("tabela.pdf");
        r.shell->printToPdf = pdf;
        TRIGGER(r.tableItem("Drukuj1"));
        QVERIFY2(r.shell->errorsShown.isEmpty(), qPrintable(r.shell->errorsShown.join('|')));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QVERIFY2(text.contains(QRegularExpression(
                     "w okresie : od dnia 15\\.12\\.2026 do dnia 15\\.12\\.2026 +- Ilo\\S+ losowa\\S+: 1")),
                 qPrintable(text.left(200)));
    }

    // With no printer set up the print fails and says so; once a PDF file is
    // chosen, the next print goes there.
    void printFailureIsReportedAndTheNextPrintWorks()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Mon14, Thu17);
        r.run();
        const QStringList before = r.table->lines();
        r.shell->printing.printer()->setOutputFormat(QPrinter::PdfFormat);
        r.shell->printing.printer()->setOutputFileName(QString());
        QVERIFY(r.tableItem("Drukuj1")->isEnabled());
        TRIGGER(r.tableItem("Drukuj1"));
        QCOMPARE(r.shell->errorsShown.size(), 1);
        QVERIFY(r.shell->errorsShown.first().startsWith(QStringLiteral("Nie udało się wydrukować tabeli")));
        QCOMPARE(r.table->lines(), before);
        QVERIFY(r.table->isVisible());

        const QString pdf = r.folder.path("tabela.pdf");
        r.shell->printToPdf = pdf;
        TRIGGER(r.tableItem("Drukuj1"));
        QCOMPARE(r.shell->errorsShown.size(), 1);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QVERIFY(text.contains("Analiza wylosowanych liczb"));
    }

    // --------------------------------------------------------------- panel

    void panelStartsClosed()
    {
        Rig r;
        QVERIFY(r.panel->isHidden());
        QCOMPARE(r.panel->objectName(), QStringLiteral("Panel5"));
        QVERIFY(r.label8().isEmpty() && r.label9().isEmpty());
        QCOMPARE(r.a().spanStart, firstDrawDay());
        QCOMPARE(r.a().spanEnd, Evening.date());
        struct A {
            const char *name;
            const char *text;
            QKeySequence key;
            bool enabled;
        };
        for (const A &want : {A{"Parametry1", "&Parametry...", QKeySequence(Qt::Key_F4), true},
                              A{"Analizuj1", "&Analizuj", QKeySequence(Qt::Key_F9), false},
                              A{"Rezygnuj1", "&Rezygnuj", QKeySequence(), false},
                              A{"Ap1", "Anuluj podpowiedź", QKeySequence(Qt::CTRL | Qt::Key_U), false},
                              A{"Ap2", "Anuluj podpowiedź", QKeySequence(Qt::CTRL | Qt::Key_U), false}}) {
            auto *act = r.panel->findChild<QAction *>(want.name);
            QVERIFY2(act, want.name);
            QCOMPARE(act->text(), QString::fromUtf8(want.text));
            QCOMPARE(act->shortcut(), want.key);
            QCOMPARE(act->isEnabled(), want.enabled);
        }
        for (const char *name : {"Panel7", "Label1", "RB1",     "RB2",    "RB3",     "Panel8", "Label6",
                                 "RB4",    "RB5",    "RB6",     "Label8", "Label9",  "Panel9", "Label10",
                                 "RB7",    "RB8",    "Panel10", "Gauge1", "BitBtn3", "BitBtn4"})
            QVERIFY2(r.panel->findChild<QWidget *>(name), name);
        QVERIFY(r.find<QRadioButton>("RB1")->isChecked() && r.find<QRadioButton>("RB4")->isChecked()
                && r.find<QRadioButton>("RB7")->isChecked());
    }

    void openingAndClosing()
    {
        Rig r;
        r.panel->setEntryMode(true);
        TRIGGER(r.find<QAction>("Parametry1"));
        QVERIFY(r.panel->isVisible());
        QCOMPARE(r.resetCalls, 1);
        QCOMPARE(r.cancelCalls, 1);
        QCOMPARE(r.shell->status.current, Status::ChoosingAnalysisSpan);
        QCOMPARE(r.find<QPushButton>("BitBtn3")->text(), QStringLiteral("&Analizuj"));
        QVERIFY(r.find<QWidget>("Panel10")->isHidden());
        QVERIFY(r.find<QAction>("Analizuj1")->isEnabled() && r.find<QAction>("Rezygnuj1")->isEnabled());
        QCOMPARE(r.label8(), QStringLiteral("18.03.1996"));
        QCOMPARE(r.label9(), QStringLiteral("22.12.2026"));

        r.a().spanForWinSearch = true;
        TRIGGER(r.find<QAction>("Rezygnuj1"));
        QVERIFY(r.panel->isHidden());
        QCOMPARE(r.shell->status.current, Status::AwaitingCommand);
        QCOMPARE(r.newDataCalls, 1);
        QVERIFY(!r.find<QAction>("Analizuj1")->isEnabled() && !r.find<QAction>("Rezygnuj1")->isEnabled());
        QVERIFY(!r.a().spanForWinSearch);
        QCOMPARE(r.cancelCalls, 1); // entry was cancelled once; it is over
    }

    // In the main window the panel learns of new data from the entry panel:
    // opening it during new data ends the entry first.
    void openingEndsNewDataInTheMainWindow()
    {
        MainFixture f(Evening);
        QVERIFY(f.start());
        f.window->show();
        QWidget *entryPanel = f.find("Panel6");
        auto *panel = f.find<AnalysisPanel>("Panel5");
        QVERIFY(entryPanel && panel);
        TRIGGER(f.find<QAction>("nowedane1"));
        QVERIFY(!entryPanel->isHidden());
        TRIGGER(panel->findChild<QAction *>("Parametry1"));
        QVERIFY(panel->isVisible());
        QVERIFY(entryPanel->isHidden());
    }

    void datesRederivedOnALaterDay()
    {
        Rig r;
        r.press("RB2", Qt::RightButton); // any mouse button chooses
        QVERIFY(r.find<QRadioButton>("RB2")->isChecked() && !r.find<QRadioButton>("RB1")->isChecked());
        TRIGGER(r.find<QAction>("Parametry1"));
        QCOMPARE(r.label8(), QStringLiteral("01.01.2026"));
        QCOMPARE(r.label9(), QStringLiteral("22.12.2026"));
        CLICK(r.find<QPushButton>("BitBtn4"));

        r.shell->clock.setFixed(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
        TRIGGER(r.find<QAction>("Parametry1"));
        QCOMPARE(r.label8(), QStringLiteral("01.01.2027"));
        QCOMPARE(r.label9(), QStringLiteral("04.01.2027"));
        QCOMPARE(r.a().spanStart, QDate(2027, 1, 1));
        QCOMPARE(r.a().spanEnd, QDate(2027, 1, 4));

        QTest::keyClick(r.find<QRadioButton>("RB5"), Qt::Key_Space); // the keyboard chooses as a left press
        QVERIFY(r.find<QRadioButton>("RB5")->isChecked() && !r.find<QRadioButton>("RB4")->isChecked());
        QCOMPARE(r.label9(), QStringLiteral("31.12.2027"));
        QCOMPARE(r.a().spanEnd, QDate(2027, 12, 31));

        // Picked days survive a close and a reopen.
        r.shell->dateAnswers = {QDate(2026, 3, 2), QDate(2026, 6, 5)};
        r.press("RB3");
        r.press("RB6");
        CLICK(r.find<QPushButton>("BitBtn4"));
        r.shell->clock.setFixed(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
        TRIGGER(r.find<QAction>("Parametry1"));
        QCOMPARE(r.label8(), QStringLiteral("02.03.2026"));
        QCOMPARE(r.label9(), QStringLiteral("05.06.2026"));
        QVERIFY(r.find<QRadioButton>("RB3")->isChecked() && r.find<QRadioButton>("RB6")->isChecked());
    }

    void labelClicks_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("clicks"); // quick ones: every second comes as a double click
        QTest::addColumn<QDate>("expected");
        QTest::newRow("start, left: a day earlier") << true << int(Qt::LeftButton) << 1 << QDate(1996, 3, 17);
        QTest::newRow("start, right: a day later") << true << int(Qt::RightButton) << 1 << QDate(1996, 3, 19);
        QTest::newRow("start, middle: picker") << true << int(Qt::MiddleButton) << 1 << QDate(1996, 3, 25);
        QTest::newRow("end, left") << false << int(Qt::LeftButton) << 1 << QDate(2026, 12, 21);
        QTest::newRow("end, right: no upper limit")
            << false << int(Qt::RightButton) << 1 << QDate(2026, 12, 23);
        QTest::newRow("end, middle: picker") << false << int(Qt::MiddleButton) << 1 << QDate(2026, 12, 29);
        QTest::newRow("start, four quick left clicks")
            << true << int(Qt::LeftButton) << 4 << QDate(1996, 3, 14);
        QTest::newRow("end, four quick right clicks")
            << false << int(Qt::RightButton) << 4 << QDate(2026, 12, 26);
    }
    void labelClicks()
    {
        QFETCH(bool, start);
        QFETCH(int, button);
        QFETCH(int, clicks);
        QFETCH(QDate, expected);
        Rig r;
        QList<QDate> pickerOpenedOn;
        r.shell->datePicker = [&](const QDate &d) {
            pickerOpenedOn.append(d);
            return d.addDays(7);
        };
        TRIGGER(r.find<QAction>("Parametry1"));
        QLabel *label = start ? r.find<QLabel>("Label8") : r.find<QLabel>("Label9");
        quickClicks(label, Qt::MouseButton(button), clicks);
        QCOMPARE(label->text(), r.shell->dateText(expected));
        QCOMPARE(start ? r.a().spanStart : r.a().spanEnd, expected);
        if (button == Qt::MiddleButton)
            QCOMPARE(pickerOpenedOn, QList<QDate>({start ? firstDrawDay() : Evening.date()}));
        else
            QVERIFY(pickerOpenedOn.isEmpty());
    }

    void oneDaySpan()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Tue15, Tue15);
        r.run();
        QVERIFY(r.panel->isHidden());
        QVERIFY(!r.find<QWidget>("Panel9")->isHidden());
        QCOMPARE(r.shell->status.current, Status::AwaitingCommand);
        QCOMPARE(r.find<QProgressBar>("Gauge1")->value(), 0);
        QCOMPARE(int(r.a().spanDrawCount), 1);
        QVERIFY(r.a().analysisDone);
        QVERIFY(r.table->isVisible());
        QCOMPARE(r.table->windowTitle(), QStringLiteral("Ilość losowań: 1"));
        const QStringList lines = r.table->lines();
        QCOMPARE(lines.size(), 80);
        int once = 0, never = 0;
        for (const QString &l : lines) {
            QCOMPARE(l.size(), 48);
            if (l.startsWith("   1 raz liczba   ") && l.endsWith(" w ostatnim losowaniu  "))
                ++once;
            else if (l.startsWith("    nie wylosowano"))
                ++never;
        }
        QCOMPARE(once, 20);
        QCOMPARE(never, 60);
        QCOMPARE(numbersOf(lines), range(1, 10) + range(31, 80) + range(11, 30)); // by count
        QCOMPARE(r.hintCalls, 0);
    }

    void noDrawInSpan()
    {
        Rig r;
        addTieFixture(r.results());
        r.drawParamsVisible = true;
        // A Wednesday: no draw.
        r.openOn(QDate(2026, 12, 16), QDate(2026, 12, 16));
        r.a().timesDrawn.fill(3);
        r.run();
        QCOMPARE(r.shell->errorsShown, QStringList{"Brak wyników losowania w zadanym czasookresie!"});
        QVERIFY(r.panel->isHidden());
        QVERIFY(!r.a().analysisDone);
        QCOMPARE(int(r.a().spanDrawCount), 0);
        QVERIFY(r.table->isHidden());
        // The draw parameters on screen are recomputed from zero counts.
        QCOMPARE(r.recomputedWith.size(), 1);
        QVERIFY(r.recomputedWith[0] == Counts{});

        // A good table, then an empty span: the table keeps what it showed.
        r.openOn(Mon14, Thu17);
        r.run();
        const QStringList shown = r.table->lines();
        r.openOn(QDate(2026, 12, 18).addDays(1), QDate(2026, 12, 20));
        r.run();
        QCOMPARE(r.shell->errorsShown.size(), 2);
        QCOMPARE(r.table->lines(), shown);
        QCOMPARE(r.table->windowTitle(), QStringLiteral("Ilość losowań: 3"));
        QVERIFY(r.a().timesDrawn == Counts{});
        QVERIFY(r.a().analysisDone);
    }

    void startAfterEnd()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Mon14, Thu17);
        r.run();
        const auto counts = r.a().timesDrawn;
        r.openOn(Thu17, Mon14);
        r.shell->errorsShown.clear();
        r.run();
        QCOMPARE(r.shell->errorsShown, QStringList{"Błąd daty!"});
        QVERIFY(r.panel->isVisible());
        QVERIFY(!r.find<QWidget>("Panel9")->isHidden());
        QCOMPARE(r.shell->status.current, Status::ChoosingAnalysisSpan);
        QVERIFY(r.a().timesDrawn == counts);
        QCOMPARE(r.a().spanStart, Thu17);
    }

    void hintOutputAndItsClearing()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Tue15, Thu17);
        r.press("RB8", Qt::MiddleButton);
        QVERIFY(r.find<QRadioButton>("RB8")->isChecked() && !r.find<QRadioButton>("RB7")->isChecked());
        r.run();
        QVERIFY(r.table->isHidden());
        QCOMPARE(r.hints[21], QStringLiteral("2"));
        QCOMPARE(r.hints[11], QStringLiteral("1"));
        QCOMPARE(r.hints[35], QStringLiteral("1"));
        QCOMPARE(r.hints[1], QStringLiteral("0")); // never drawn in the span
        QCOMPARE(r.hints[80], QStringLiteral("0"));
        QVERIFY(r.find<QAction>("Ap1")->isEnabled() && r.find<QAction>("Ap2")->isEnabled());

        // A table run leaves the hints alone.
        r.openOn(Mon14, Thu17);
        r.press("RB7");
        r.run();
        QVERIFY(r.table->isVisible());
        QCOMPARE(r.hints[1], QStringLiteral("0"));

        TRIGGER(r.find<QAction>("Ap2"));
        for (int x = 1; x <= 80; ++x)
            QVERIFY(r.hints[x].isEmpty());
        QVERIFY(!r.find<QAction>("Ap1")->isEnabled() && !r.find<QAction>("Ap2")->isEnabled());
    }

    void acceptModeForWinSearch()
    {
        Rig r;
        addTieFixture(r.results());
        r.a().spanForWinSearch = true;
        r.openOn(Tue15, Thu17);
        QCOMPARE(r.find<QPushButton>("BitBtn3")->text(), QStringLiteral("&Akceptuj"));
        QVERIFY(!r.find<QWidget>("Panel10")->isHidden());
        QCOMPARE(r.find<QWidget>("Panel10")->geometry(), r.find<QWidget>("Panel9")->rect());
        QCOMPARE(r.shell->status.current, Status::ChoosingSpanToAccept);
        r.run();
        QCOMPARE(int(r.a().timesDrawn[21]), 2);
        QCOMPARE(int(r.a().timesDrawn[1]), 0);
        QCOMPARE(r.a().spanStart, Tue15);
        QCOMPARE(r.a().spanEnd, Thu17);
        QVERIFY(r.table->isHidden());
        QCOMPARE(r.hintCalls, 0);
        QVERIFY(r.drawParamsShown.isEmpty());
        QVERIFY(!r.a().spanForWinSearch);
    }

    void acceptModeForDrawParams()
    {
        Rig r;
        addTieFixture(r.results());
        r.a().spanForDrawParams = true;
        r.openOn(Mon14, Thu17);
        r.run();
        QCOMPARE(r.drawParamsShown, QList<int>{3});
        QCOMPARE(r.recomputedWith.size(), 1); // on screen after the run
        QVERIFY(r.table->isHidden());
        QVERIFY(!r.a().spanForDrawParams);
        // The caption survives closing: a later run from the closed panel counts, shows nothing.
        QCOMPARE(r.find<QPushButton>("BitBtn3")->text(), QStringLiteral("&Akceptuj"));
        r.panel->runAnalysis();
        QCOMPARE(r.drawParamsShown.size(), 1);
    }

    void firstRunFromTheDraw()
    {
        Rig r;
        addTieFixture(r.results());
        r.openOn(Mon14, Thu17); // analyse mode, table output
        CLICK(r.find<QPushButton>("BitBtn4"));
        r.panel->runForFirstDraw();
        QVERIFY(r.a().analysisFromDraw);
        QVERIFY(r.a().analysisDone);
        QVERIFY(r.table->isHidden()); // filled, then put away for the draw parameters
        QCOMPARE(r.table->lines().size(), 80);
        QCOMPARE(r.drawParamsWindowShown, 1);
        QVERIFY(r.panel->isHidden());
        QVERIFY(!r.find<QWidget>("Panel9")->isHidden());

        // Later runs show the table as usual.
        r.openOn(Mon14, Thu17);
        r.run();
        QVERIFY(r.table->isVisible());
        QCOMPARE(r.drawParamsWindowShown, 1);
    }

    void gaugeRepaintsAboutOncePerPercent()
    {
        Rig r;
        QDate d = firstDrawDay();
        for (int i = 0; i < 10000; ++i, d = d.addDays(1))
            r.results().append(result(d, twenty(i % 80 + 1, 7)));
        r.openOn(firstDrawDay(), d);
        QVERIFY(QTest::qWaitForWindowExposed(&r.host));
        int paints = 0;
        struct Counter : QObject {
            int *n;
            explicit Counter(int *c) : n(c) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                return false;
            }
        } counter(&paints);
        r.find<QProgressBar>("Gauge1")->installEventFilter(&counter);
        r.run();
        QCOMPARE(int(r.a().spanDrawCount), 10000);
        QCOMPARE(r.find<QProgressBar>("Gauge1")->value(), 100); // 9999 / 10000, rounded
        QVERIFY2(paints > 50 && paints <= 110, qPrintable(QString::number(paints)));
        int total = 0;
        for (int x = 1; x <= 80; ++x)
            total += r.a().timesDrawn[x];
        QCOMPARE(total, 200000);
    }

    // ---------------------------------------------------------- chart window

    // "&Wykres..." after "&Rezygnuj" and "Wykres" in the table's pop-up are
    // disabled until an analysis has counts; then either opens the chart of
    // the latest analysis, which shows the counts and the model's figures.
    void chartOfTheLatestAnalysis()
    {
        ChartRig r;
        QAction *item = r.menuItem();
        QVERIFY(item && r.popupItem());
        const QList<QAction *> menu = r.program->mainWindow->findChild<QMenu *>("Statystyka1")->actions();
        QCOMPARE(menu.last(), item);
        QCOMPARE(menu[menu.size() - 2], r.find<QAction>("Rezygnuj1"));
        QCOMPARE(item->text(), QStringLiteral("&Wykres..."));
        QCOMPARE(r.table()->findChild<QMenu *>("PopupMenu1")->actions().last(), r.popupItem());
        QCOMPARE(r.popupItem()->text(), QStringLiteral("Wykres"));
        QVERIFY(!item->isEnabled() && !r.popupItem()->isEnabled());

        r.analyse(r.draws.first().date, r.draws.last().date);
        QVERIFY(item->isEnabled() && r.popupItem()->isEnabled());
        FrequencyChart *c = r.chart();
        QVERIFY(!c->isVisible());
        TRIGGER(item);
        QVERIFY(c->isVisible());
        QCOMPARE(c->windowTitle(), QStringLiteral("Wykres częstości"));
        QCOMPARE(chartChild<QTabWidget>(c, "ChartTabs")->tabText(0), QStringLiteral("Ile razy wylosowano"));
        QCOMPARE(chartChild<QTabWidget>(c, "ChartTabs")->tabText(1), QStringLiteral("Losowań wstecz"));

        // The bars hold the counts, bar x for number x.
        const AnalysisState &a = r.shell->analysis;
        QList<double> counts{0}, gaps{0};
        for (int x = 1; x <= 80; ++x) {
            counts.append(a.timesDrawn[x]);
            gaps.append(a.drawsSinceLast[x]);
        }
        QCOMPARE(counts[1], 40.0);
        QCOMPARE(counts[80], 0.0);
        QCOMPARE(heights(chartPart<QBarSet>(c, "TimesBars")), counts);
        QCOMPARE(heights(chartPart<QBarSet>(c, "GapBars")), gaps);

        // The line, the band and the numbers that stand out are the model's.
        const FrequencyStatistics s = computeFrequencyStatistics(a);
        QCOMPARE(s.outsideBand, (QList<int>{1, 80}));
        QCOMPARE(levelOf(chartPart<QLineSeries>(c, "ExpectedLine")), 10.0);
        QCOMPARE(levelOf(chartPart<QLineSeries>(c, "BandUpper")), s.bandHigh);
        QCOMPARE(levelOf(chartPart<QLineSeries>(c, "BandLower")), s.bandLow);
        QCOMPARE(sorted(chartPart<QBarSet>(c, "TimesBars")->selectedBars()), s.outsideBand);
        QCOMPARE(xs(chartPart<QScatterSeries>(c, "OutsideMarks")), s.outsideBand);
        QCOMPARE(s.beyondGapLine, QList<int>{80});
        QCOMPARE(levelOf(chartPart<QLineSeries>(c, "GapLine")), s.gapLine);
        QCOMPARE(sorted(chartPart<QBarSet>(c, "GapBars")->selectedBars()), s.beyondGapLine);
        QCOMPARE(xs(chartPart<QScatterSeries>(c, "BeyondMarks")), s.beyondGapLine);
        QCOMPARE(xs(chartPart<QScatterSeries>(c, "NeverDrawnMarks")), QList<int>{80});

        const QStringList heading = c->timesHeading();
        QCOMPARE(heading[0], QString("od %1 do %2, 40 losowań").arg(r.day(0), r.day(39)));
        QCOMPARE(heading[1], QStringLiteral("E = n/4 = 10,0, σ = √(3n/16) = 2,74, pasmo E ± 2σ: 4,5 do 15,5; "
                                            "poza pasmem: 1, 80."));
        // Beside the numbers outside the band, how many chance alone puts there.
        QCOMPARE(heading[2], outsideBandChanceText(expectedOutsideBand(40)));
        QVERIFY2(heading[2].startsWith("Sam przypadek daje średnio "), qPrintable(heading[2]));
        // The p as it is, however small: no bound at 0,001.
        QCOMPARE(heading[3],
                 QStringLiteral("Test równomierności: X² = %1 przy 79 stopniach swobody, %2.")
                     .arg(QLocale(QLocale::Polish).toString(s.chiSquare, 'f', 2), pValueText(s.pValue)));
        QVERIFY2(heading[3].contains("·10⁻"), qPrintable(heading[3]));
        QCOMPARE(heading[4], QStringLiteral("Częstości odbiegają od przypadku bardzo wyraźnie: sam przypadek "
                                            "daje taki wynik rzadziej niż raz na tysiąc analiz."));
        QCOMPARE(c->gapsHeading()[2],
                 QStringLiteral("Dalej niż linia: 80. Nie wylosowano w okresie: 80 (słupek równy n)."));
        QCOMPARE(
            c->gapsHeading()[3],
            QStringLiteral("Losowania nie pamiętają poprzednich: długa przerwa ani częste wylosowanie nie "
                           "zmieniają szansy liczby w następnym losowaniu."));

        // The latest analysis, from the table's pop-up: a span too short to judge.
        c->hide();
        r.analyse(r.draws[30].date, r.draws[39].date);
        TRIGGER(r.popupItem());
        QVERIFY(c->isVisible());
        QCOMPARE(c->timesHeading()[0], QString("od %1 do %2, 10 losowań").arg(r.day(30), r.day(39)));
        QVERIFY(!c->timesHeading()[3].contains("p "));
        QCOMPARE(c->timesHeading()[4],
                 QStringLiteral("Okres jest za krótki (mniej niż 20 losowań), by ocenić, "
                                "czy częstości odbiegają od przypadku."));
        QCOMPARE(levelOf(chartPart<QLineSeries>(c, "ExpectedLine")), 2.5);
        QCOMPARE(chartPart<QBarSet>(c, "TimesBars")->at(1), 10.0);
        r.analyse(r.draws[39].date, r.draws[39].date);
        QCOMPARE(c->timesHeading()[0], QString("od %1 do %1, 1 losowanie").arg(r.day(39)));
        // E - 2 sigma below zero, with a true minus sign.
        QCOMPARE(c->timesHeading()[1], QStringLiteral("E = n/4 = 0,3, σ = √(3n/16) = 0,43, pasmo E ± 2σ: "
                                                      "−0,6 do 1,1; wszystkie liczby w paśmie."));

        // A span without draws leaves the chart as it was.
        r.analyse(Evening.date().addDays(1), Evening.date().addDays(1));
        QCOMPARE(r.shell->errorsShown, QStringList{"Brak wyników losowania w zadanym czasookresie!"});
        QVERIFY(item->isEnabled());
        QCOMPARE(c->timesHeading()[0], QString("od %1 do %1, 1 losowanie").arg(r.day(39)));

        // Esc hides the window, F1 opens its help topic, closing hides it too.
        TRIGGER(item);
        chartChild<QChartView>(c, "TimesDrawnTabView")->setFocus();
        QTest::keyClick(chartChild<QChartView>(c, "TimesDrawnTabView"), Qt::Key_F1);
        QCOMPARE(r.shell->helpShown, QList<int>{HelpTopic::FrequencyChart});
        QTest::keyClick(chartChild<QChartView>(c, "TimesDrawnTabView"), Qt::Key_Escape);
        QVERIFY(!c->isVisible());
        TRIGGER(item);
        QVERIFY(c->close() && !c->isVisible());
        TRIGGER(item);
        QVERIFY(c->isVisible());
        QCOMPARE(c->timesHeading()[0], QString("od %1 do %1, 1 losowanie").arg(r.day(39)));
    }

    // The chart shows the analysis the table shows. A run for the hints, or a
    // span accepted for the win search or the draw parameters, counts another
    // span and leaves both as they were; "Wykres" opens the table's span,
    // whether the chart is made before or after such a run.
    void chartShowsTheTablesAnalysis()
    {
        ChartRig r;
        TRIGGER(r.find<QAction>("Parametry1"));
        QTest::mouseClick(r.find<QRadioButton>("RB8"), Qt::LeftButton);
        TRIGGER(r.find<QAction>("Analizuj1"));
        QVERIFY(!r.menuItem()->isEnabled()); // no table yet: nothing to chart

        TRIGGER(r.find<QAction>("Parametry1"));
        QTest::mouseClick(r.find<QRadioButton>("RB7"), Qt::LeftButton);
        TRIGGER(r.find<QAction>("Analizuj1"));
        const QString whole = QStringLiteral("od 18.03.1996 do 22.12.2026, 40 losowań");
        const QString tableTitle = QStringLiteral("Ilość losowań: 40");
        QCOMPARE(r.table()->windowTitle(), tableTitle);

        // A later start, accepted for another command: ten draws counted.
        auto acceptLaterStart = [&](QAction *command) {
            TRIGGER(command);
            QCOMPARE(r.find<QPushButton>("BitBtn3")->text(), QStringLiteral("&Akceptuj"));
            r.shell->dateAnswers = {r.draws[30].date};
            QTest::mouseClick(r.find<QRadioButton>("RB3"), Qt::LeftButton);
            TRIGGER(r.find<QAction>("Analizuj1"));
            QCOMPARE(int(r.shell->analysis.spanDrawCount), 10);
        };
        const auto shows = [&](FrequencyChart *c) {
            return c->timesHeading()[0] == whole && c->gapsHeading()[0] == whole
                   && c->statistics().draws == 40 && chartPart<QBarSet>(c, "TimesBars")->at(1) == 40.0;
        };

        acceptLaterStart(r.program->mainWindow->findChild<QAction *>("wl2"));
        TRIGGER(r.popupItem()); // made now
        FrequencyChart *c = r.chart();
        QVERIFY(c->isVisible());
        QVERIFY2(shows(c), qPrintable(c->timesHeading()[0]));

        acceptLaterStart(r.program->mainWindow->findChild<QAction *>("rl2"));
        QVERIFY2(shows(c), qPrintable(c->timesHeading()[0]));
        TRIGGER(r.find<QAction>("Parametry1"));
        QTest::mouseClick(r.find<QRadioButton>("RB8"), Qt::LeftButton);
        TRIGGER(r.find<QAction>("Analizuj1"));
        QVERIFY2(shows(c), qPrintable(c->timesHeading()[0]));

        c->hide();
        TRIGGER(r.popupItem());
        QVERIFY(c->isVisible());
        QVERIFY2(shows(c), qPrintable(c->timesHeading()[0]));
        QCOMPARE(r.table()->windowTitle(), tableTitle);
    }

    // The labels of the numbers that stand out never overlap, however close
    // the numbers lie: a label that would touch its neighbour goes a row up,
    // and one at an edge of the chart is kept on it.
    void numberLabelRects_data()
    {
        QTest::addColumn<QList<qreal>>("centres");
        QTest::addColumn<int>("rows");
        // A bar every 10 pixels, number x at 100 + 10x.
        const auto bars = [](const QList<int> &numbers) {
            QList<qreal> c;
            for (int x : numbers)
                c.append(100 + 10 * x);
            return c;
        };
        QList<qreal> everyFive;
        for (int x = 1; x <= 80; ++x)
            everyFive.append(100 + 5 * x);
        QTest::newRow("far apart: one row") << bars({12, 29, 42, 47, 67}) << 1;
        QTest::newRow("9 and 10") << bars({9, 10}) << 2;
        QTest::newRow("66, 67 and 68: two rows, alternating") << bars({66, 67, 68}) << 2;
        QTest::newRow("every number, 5 pixels apart") << everyFive << 4;
        QTest::newRow("at both edges") << QList<qreal>{0, 3, 897, 900} << 2;
    }
    void numberLabelRects()
    {
        QFETCH(QList<qreal>, centres);
        QFETCH(int, rows);
        const QSizeF size(16, 12);
        const qreal left = 0, right = 900, bottom = 500, gap = 3;
        const QList<QRectF> rects =
            ::numberLabelRects(centres, QList<QSizeF>(centres.size(), size), left, right, bottom, gap);
        QCOMPARE(rects.size(), centres.size());
        QSet<qreal> bottoms;
        for (int i = 0; i < rects.size(); ++i) {
            const QRectF &r = rects[i];
            const QString where = QString("label %1 at %2,%3").arg(i).arg(r.x()).arg(r.y());
            QCOMPARE(r.size(), size);
            QVERIFY2(r.left() >= left && r.right() <= right, qPrintable(where));
            // Over its number, unless an edge holds it back.
            QVERIFY2(qFuzzyCompare(r.center().x(), centres[i]) || r.left() == left || r.right() == right,
                     qPrintable(where));
            // In whole rows up from the bottom.
            const qreal row = (bottom - r.bottom()) / size.height();
            QVERIFY2(row >= 0 && row == std::floor(row), qPrintable(where));
            bottoms.insert(r.bottom());
            for (int j = 0; j < i; ++j) {
                QVERIFY2(!r.intersects(rects[j]), qPrintable(where + QString(" on label %1").arg(j)));
                if (r.bottom() == rects[j].bottom())
                    QVERIFY2(r.left() >= rects[j].right() + gap, qPrintable(where));
            }
        }
        QCOMPARE(int(bottoms.size()), rows);
    }

    // In the window, and so in its image and its printout, which show the
    // window's chart, each label of a number outside the band or beyond the
    // line reads alone: over its bar, above the plot, apart from the others,
    // on a wide and on a narrow window.
    void chartLabelsOfNeighboursStayApart()
    {
        ProgramFolder folder;
        auto shell = scriptedShell(folder.dir(), Evening);
        AnalysisState counts;
        counts.spanStart = QDate(2026, 1, 1);
        counts.spanEnd = Evening.date();
        counts.spanDrawCount = 100;
        const QList<int> standOut{1, 9, 10, 66, 67, 68, 80};
        for (int x = 1; x <= 80; ++x) {
            counts.timesDrawn[x] = standOut.contains(x) ? 40 : 25;
            counts.drawsSinceLast[x] = standOut.contains(x) ? 30 : x % 5;
        }
        const std::unique_ptr<FrequencyChart> window = FrequencyChart::make(*shell);
        QVERIFY(window);
        FrequencyChart &c = *window;
        c.setCounts(counts);
        QCOMPARE(c.statistics().outsideBand, standOut);
        QCOMPARE(c.statistics().beyondGapLine, standOut);
        c.showChart();
        QVERIFY(QTest::qWaitForWindowExposed(&c));

        // What is wrong with the labels of a tab, or nothing.
        const auto problems = [&](int tab) -> QString {
            const bool gaps = tab == FrequencyChart::GapsTab;
            QChart *chart = chartChild<QChartView>(&c, gaps ? "GapsTabView" : "TimesDrawnTabView")->chart();
            QScatterSeries *marks = chartPart<QScatterSeries>(&c, gaps ? "BeyondMarks" : "OutsideMarks");
            const QList<QGraphicsSimpleTextItem *> labels = numberLabels(chart);
            if (labels.size() != standOut.size())
                return QString("%1 labels").arg(labels.size());
            QList<QRectF> rects;
            for (int i = 0; i < labels.size(); ++i) {
                const int x = standOut[i];
                const QRectF r = labels[i]->mapRectToParent(labels[i]->boundingRect());
                const QString where = QString("label %1 at %2,%3 %4x%5: ")
                                          .arg(x)
                                          .arg(r.x())
                                          .arg(r.y())
                                          .arg(r.width())
                                          .arg(r.height());
                if (labels[i]->text() != QString::number(x) || !labels[i]->isVisible())
                    return where + labels[i]->text();
                if (!QRectF(QPointF(0, 0), chart->size()).contains(r))
                    return where + "off the chart";
                if (r.bottom() > chart->plotArea().top())
                    return where + "in the plot";
                const qreal bar = chart->mapToPosition(QPointF(x, 0), marks).x();
                if (std::fabs(r.center().x() - bar) > 0.5 && r.left() > 3
                    && r.right() < chart->size().width() - 3)
                    return where + QString("not over its bar at %1").arg(bar);
                for (int j = 0; j < i; ++j)
                    if (r.intersects(rects[j]))
                        return where + QString("over label %1").arg(standOut[j]);
                rects.append(r);
            }
            return QString();
        };
        for (const QSize &size : {QSize(900, 620), QSize(420, 400)}) {
            c.resize(size);
            for (int tab : {FrequencyChart::TimesTab, FrequencyChart::GapsTab}) {
                chartChild<QTabWidget>(&c, "ChartTabs")->setCurrentIndex(tab);
                QTRY_COMPARE(problems(tab), QString());
            }
        }

        // The printout: no two numbers read as one.
        const QString pdf = folder.path("wykres.pdf");
        shell->printToPdf = pdf;
        chartChild<QTabWidget>(&c, "ChartTabs")->setCurrentIndex(FrequencyChart::TimesTab);
        CLICK(chartChild<QPushButton>(&c, "PrintTimesButton"));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        for (const char *together : {"910", "6667", "6768"})
            QVERIFY2(!text.contains(QLatin1String(together)), together);
    }

    // "Zapisz obraz..." writes the chart as shown, heading and all, as a PNG.
    void chartImageIsWritten()
    {
        ChartRig r;
        r.analyse(r.draws.first().date, r.draws.last().date);
        TRIGGER(r.menuItem());
        FrequencyChart *c = r.chart();
        c->resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(c));

        r.shell->fileAnswers << r.pf.path("czestosci"); // ".png" is added
        CLICK(chartChild<QPushButton>(c, "SaveTimesButton"));
        QCOMPARE(r.shell->script->fileFiltersShown, QStringList{"Obraz PNG (*.png)"});
        QImage image(r.pf.path("czestosci.png"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(),
                 chartChild<QWidget>(c, "TimesDrawnTabPicture")->size() * c->devicePixelRatioF());

        chartChild<QTabWidget>(c, "ChartTabs")->setCurrentIndex(FrequencyChart::GapsTab);
        const QString gaps = r.pf.path("wstecz.png");
        r.shell->fileAnswers << gaps;
        CLICK(chartChild<QPushButton>(c, "SaveGapsButton"));
        QCOMPARE(QImage(gaps).size(),
                 chartChild<QWidget>(c, "GapsTabPicture")->size() * c->devicePixelRatioF());
        QVERIFY(r.shell->errorsShown.isEmpty());

        // Cancelled: nothing; a file that cannot be written: the write error.
        CLICK(chartChild<QPushButton>(c, "SaveGapsButton"));
        r.shell->fileAnswers << r.pf.path("brak/obraz.png");
        CLICK(chartChild<QPushButton>(c, "SaveGapsButton"));
        QCOMPARE(r.shell->errorsShown, QStringList{writeError("obraz.png", "Brak pliku lub katalogu")});
    }

    // "Drukuj" prints the tab's heading and chart on one page; a failed
    // printout says so, and the next one goes through.
    void chartPrintsToPdf()
    {
        ChartRig r;
        r.analyse(r.draws.first().date, r.draws.last().date);
        TRIGGER(r.menuItem());
        FrequencyChart *c = r.chart();
        QVERIFY(QTest::qWaitForWindowExposed(c));

        r.shell->printing.printer()->setOutputFormat(QPrinter::PdfFormat);
        r.shell->printing.printer()->setOutputFileName(QString());
        CLICK(chartChild<QPushButton>(c, "PrintTimesButton"));
        QCOMPARE(r.shell->errorsShown, QStringList{"Nie udało się wydrukować wykresu: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."});

        const QString pdf = r.pf.path("wykres.pdf");
        r.shell->printToPdf = pdf;
        CLICK(chartChild<QPushButton>(c, "PrintTimesButton"));
        QCOMPARE(r.shell->errorsShown.size(), 1);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QCOMPARE(text.count('\f'), 1);
        QStringList printed = c->timesHeading();
        printed << "Wykres częstości - Ile razy wylosowano";
        for (const QString &line : printed)
            QVERIFY2(text.simplified().contains(line.simplified()), qPrintable(line));
        // The chart itself: its axis and its legend.
        QVERIFY(text.contains("ile razy wylosowano") && text.contains("poza pasmem"));

        chartChild<QTabWidget>(c, "ChartTabs")->setCurrentIndex(FrequencyChart::GapsTab);
        CLICK(chartChild<QPushButton>(c, "PrintGapsButton"));
        text = pdfText(pdf);
        QVERIFY(text.contains("Wykres częstości - Losowań wstecz"));
        QVERIFY(text.simplified().contains(c->gapsHeading()[2]));
        QVERIFY(text.contains("dalej niż linia"));
    }

    // The tab "Pary" counts the pairs of the span the chart shows, once it
    // is shown: its map, its two lists, its sentence and the partners of the
    // number picked are the model's. A new span while it is shown counts again;
    // one while another tab is shown waits for the tab.
    void pairsTabShowsTheModelsPairs()
    {
        ChartRig r;
        r.analyse(r.draws.first().date, r.draws.last().date);
        TRIGGER(r.menuItem());
        FrequencyChart *c = r.chart();
        auto *tabs = chartChild<QTabWidget>(c, "ChartTabs");
        QCOMPARE(tabs->tabText(FrequencyChart::PairsTab), QStringLiteral("Pary"));
        QVERIFY(c->pairsPending() && !c->pairStatistics());
        QTest::qWait(50);
        QVERIFY2(c->pairsPending(), "counted before the tab was shown");
        QVERIFY(!chartChild<QPushButton>(c, "SavePairsButton")->isEnabled());

        tabs->setCurrentIndex(FrequencyChart::PairsTab);
        QTRY_VERIFY(!c->pairsPending());
        const std::optional<PairStatistics> model =
            computePairStatistics(r.draws, r.draws.first().date, r.draws.last().date);
        QVERIFY(model && c->pairStatistics());
        QCOMPARE(c->pairStatistics()->draws, 40);
        const auto *view = chartChild<PairsView>(c, "PairsView");
        QCOMPARE(view->mostFrequentRows(), pairRows(model->mostFrequent(20)));
        QCOMPARE(view->leastFrequentRows(), pairRows(model->leastFrequent(20)));
        // 1 is in every draw: its pairs lead; 80 in none: its pairs trail.
        QVERIFY(view->mostFrequentRows().first().startsWith("1 – "));
        QVERIFY(view->leastFrequentRows().first().endsWith(" – 80 | 0 | 2,4 | p = 0,17 | q = 0,22"));
        QCOMPARE(c->pairsHeading()[0], c->timesHeading()[0]);
        QCOMPARE(c->pairsHeading()[2], pairsVerdictText(*model));
        QVERIFY(c->pairsHeading()[1].startsWith("E = n · 19/316 = 2,4 razy na parę;"));
        QVERIFY(chartChild<QPushButton>(c, "SavePairsButton")->isEnabled());

        // "Kopiuj" of a list: its pairs with their figures as numbers.
        TRIGGER(chartChild<QAction>(c, "LeastFrequentCopy"));
        const QStringList copied = QApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.value(0), QStringLiteral("para\trazem\tE\tp\tq"));
        const PairFigure least = model->leastFrequent(20).first();
        QCOMPARE(copied.value(1).split('\t').mid(0, 2),
                 (QStringList{QStringLiteral("%1 – %2").arg(least.a).arg(least.b), QStringLiteral("0")}));
        QVERIFY(qAbs(copied.value(1).split('\t').value(2).replace(',', '.').toDouble() - least.expected)
                < 1e-9);
        QVERIFY(chartChild<QTableWidget>(c, "LeastFrequentList")->focusPolicy() & Qt::TabFocus);

        // The partners of the number picked, by their count together, most often first.
        const auto partners = [&](int x) {
            QMap<int, QStringList> byCount;
            for (int y = 1; y <= 80; ++y)
                if (y != x)
                    byCount[model->pair(x, y).count].append(QString::number(y));
            QStringList groups;
            for (auto it = byCount.constEnd(); it != byCount.constBegin();) {
                --it;
                groups.append(QString("%1 %2: ").arg(it.key()).arg(it.key() == 1 ? "raz" : "razy")
                              + it.value().join(", "));
            }
            return groups.join("; ") + ".";
        };
        QCOMPARE(view->selectedNumber(), 1);
        QCOMPARE(view->partnersText(), partners(1));
        auto *spin = chartChild<QSpinBox>(c, "PartnerSpin");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(view->selectedNumber(), 2);
        QCOMPARE(view->partnersText(), partners(2));
        // On the map: a cell picks its row, the numbers under the map a column.
        auto *map = chartChild<PairHeatMap>(c, "PairMap");
        QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(7, 30).center().toPoint());
        QCOMPARE(view->selectedNumber(), 7);
        QCOMPARE(spin->value(), 7);
        QCOMPARE(view->partnersText(), partners(7));
        QTest::mouseClick(map, Qt::LeftButton, {},
                          (map->cellRect(80, 30).center() + QPointF(0, 8)).toPoint());
        QCOMPARE(view->selectedNumber(), 30);

        // The map as painted: symmetric, coloured by count − expected, the diagonal empty.
        double widest = 0;
        for (const PairFigure &f : model->pairs)
            widest = std::max(widest, std::fabs(f.deviation()));
        QCOMPARE(map->scaleLimit(), widest); // the legend reaches the widest deviation
        const QImage painted = map->grab().toImage();
        const auto at = [&](int row, int column) {
            return painted.pixelColor(
                (map->cellRect(row, column).center() * map->devicePixelRatioF()).toPoint());
        };
        for (const auto &[x, y] : QList<std::pair<int, int>>{{1, 2}, {1, 80}, {5, 70}, {40, 41}}) {
            QCOMPARE(at(x, y).rgb(), map->colourOf(model->deviation(x, y)).rgb());
            QCOMPARE(at(y, x).rgb(), at(x, y).rgb());
        }
        QVERIFY(at(1, 2).red() > at(1, 2).blue());   // more often than chance
        QVERIFY(at(2, 80).blue() > at(2, 80).red()); // never
        QCOMPARE(at(33, 33), QColor(225, 225, 225));

        // A new span while the tab is shown: its pairs at once.
        r.analyse(r.draws[30].date, r.draws[39].date);
        QVERIFY(c->pairsPending());
        QTRY_VERIFY(!c->pairsPending());
        QCOMPARE(c->pairStatistics()->draws, 10);
        QCOMPARE(
            view->mostFrequentRows(),
            pairRows(computePairStatistics(r.draws, r.draws[30].date, r.draws[39].date)->mostFrequent(20)));
        // Another while the counts tab is shown: counted when the tab is.
        tabs->setCurrentIndex(FrequencyChart::TimesTab);
        r.analyse(r.draws[20].date, r.draws[39].date);
        QTest::qWait(50);
        QVERIFY(c->pairsPending() && view->mostFrequentRows().isEmpty());
        tabs->setCurrentIndex(FrequencyChart::PairsTab);
        QTRY_VERIFY(!c->pairsPending());
        QCOMPARE(c->pairStatistics()->draws, 20);
    }

    // At sixteen times today's draws the pairs take seconds: they are counted
    // on a worker, with the bar moving, and the window answers all the while;
    // closing the program in the middle does not wait for them.
    void pairsAreCountedOffTheWindowsThread()
    {
        ProgramFolder folder;
        auto shell = scriptedShell(folder.dir(), Evening);
        shell->store.results.setLoaded(sixteenTimesTodaysDraws());
        AnalysisState counts;
        counts.spanStart = QDate(1996, 3, 18);
        counts.spanEnd = QDate(2030, 1, 1);
        QCOMPARE(countFrequencies(shell->store.results, counts), 180000);
        std::unique_ptr<FrequencyChart> c = FrequencyChart::make(*shell);
        QVERIFY(c);
        c->setCounts(counts);
        c->showChart();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        const auto *bar = chartChild<QProgressBar>(c.get(), "PairsProgress");

        const LongestPause pauses;
        chartChild<QTabWidget>(c.get(), "ChartTabs")->setCurrentIndex(FrequencyChart::PairsTab);
        QVERIFY(c->pairsPending() && bar->isVisible());
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!c->pairsPending(), 60000);
        QVERIFY(!bar->isVisible());
        QCOMPARE(c->pairStatistics()->draws, 180000);
        QTest::qWait(50); // the tab painted with its pairs
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(pauses.longest() < 100, qPrintable(QString("%1 ms").arg(pauses.longest())));
#endif

        // A new span, and the window gone while it is counted.
        c->setCounts(counts);
        QVERIFY(c->pairsPending());
        QTRY_VERIFY(bar->value() > 0);
        QElapsedTimer clock;
        clock.start();
        c.reset();
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }

    // A p just under 0,05 reads below it beside "odbiegają", never rounded
    // up onto the line as "p = 0,050".
    void chartsPJustUnderTheLine()
    {
        ProgramFolder folder;
        auto shell = scriptedShell(folder.dir(), Evening);
        // Over 1000 draws X² = 79 · S / 15000 for S the sum of the squared
        // deviations from 250: the S whose p lies in [0,0495, 0,05), as ± pairs.
        AnalysisState counts;
        counts.spanStart = QDate(2026, 1, 1);
        counts.spanEnd = Evening.date();
        counts.spanDrawCount = 1000;
        std::array<int, 4> squares{};
        bool found = false;
        for (int half = 9000; half < 11000 && !found; ++half) {
            const double p = chiSquareUpperTail(79.0 * 2 * half / 15000);
            if (p < 0.0495 || p >= 0.05)
                continue;
            for (int a = 0; a * a <= half && !found; ++a)
                for (int b = a; a * a + b * b <= half && !found; ++b)
                    for (int d = b; a * a + b * b + d * d <= half && !found; ++d) {
                        const int rest = half - a * a - b * b - d * d;
                        const int e = int(std::lround(std::sqrt(double(rest))));
                        if (e * e == rest) {
                            squares = {a, b, d, e};
                            found = true;
                        }
                    }
        }
        QVERIFY(found);
        for (int x = 1; x <= 80; ++x)
            counts.timesDrawn[x] = 250;
        for (int i = 0; i < 4; ++i) {
            counts.timesDrawn[1 + i] = quint16(250 + squares[i]);
            counts.timesDrawn[5 + i] = quint16(250 - squares[i]);
        }
        const std::unique_ptr<FrequencyChart> window = FrequencyChart::make(*shell);
        QVERIFY(window);
        FrequencyChart &c = *window;
        c.setCounts(counts);
        const double p = c.statistics().pValue;
        QVERIFY2(p >= 0.0495 && p < 0.05, qPrintable(QString::number(p)));
        QVERIFY2(c.timesHeading()[3].endsWith(", p < 0,05."), qPrintable(c.timesHeading()[3]));
        QVERIFY(c.timesHeading()[4].startsWith("Częstości odbiegają od przypadku bardziej niż zwykle"));
    }

    // The tab's image is its picture as shown; its printout one page of the
    // heading over the map and the lists.
    void pairsTabImageAndPrintout()
    {
        ChartRig r;
        r.analyse(r.draws.first().date, r.draws.last().date);
        TRIGGER(r.menuItem());
        FrequencyChart *c = r.chart();
        chartChild<QTabWidget>(c, "ChartTabs")->setCurrentIndex(FrequencyChart::PairsTab);
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QTRY_VERIFY(!c->pairsPending());

        r.shell->fileAnswers << r.pf.path("pary");
        CLICK(chartChild<QPushButton>(c, "SavePairsButton"));
        const QImage image(r.pf.path("pary.png"));
        QCOMPARE(image.size(), chartChild<QWidget>(c, "PairsTabPicture")->size() * c->devicePixelRatioF());
        QCOMPARE(image, chartChild<QWidget>(c, "PairsTabPicture")->grab().toImage());

        const QString pdf = r.pf.path("pary.pdf");
        r.shell->printToPdf = pdf;
        CLICK(chartChild<QPushButton>(c, "PrintPairsButton"));
        QVERIFY(r.shell->errorsShown.isEmpty());
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QCOMPARE(text.count('\f'), 1);
        QStringList printed = c->pairsHeading();
        printed << "Wykres częstości - Pary"
                << "20 par najczęściej razem"
                << "20 par najrzadziej razem";
        for (const QString &line : printed)
            QVERIFY2(text.simplified().contains(line.simplified()), qPrintable(line));
        // The lists themselves, drawn from the window.
        const QString first = chartChild<PairsView>(c, "PairsView")->mostFrequentRows().first();
        QVERIFY2(text.contains(first.section(" | ", 3, 3)), qPrintable(first));
    }
};

QTEST_MAIN(StatsTest)
#include "test_stats.moc"
