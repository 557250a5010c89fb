#include "stats/FrequencyChartWindow.h"

#include "shell/ChartPage.h"
#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "stats/PairComputation.h"
#include "stats/PairsView.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char *const WindowTitle = "Wykres częstości";
const char *const TimesTitle = "Ile razy wylosowano";
const char *const GapsTitle = "Losowań wstecz";
const char *const PairsTitle = "Pary";

// The bars, and the bars that stand out (outside the band, beyond the line).
const QColor BarColour(70, 115, 175);
const QColor StandOutColour(220, 95, 20);
const QColor LineColour(0, 110, 40);

QString numberList(const QList<int> &numbers)
{
    QStringList parts;
    for (int x : numbers)
        parts.append(QString::number(x));
    return parts.join(QStringLiteral(", "));
}

// "1 losowanie", "2 losowania", "5 losowań", "22 losowania", "12 losowań".
QString drawsText(int n)
{
    const int tens = n % 100, ones = n % 10;
    const char *word = n == 1                                               ? "losowanie"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "losowania"
                                                                            : "losowań";
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word);
}

QChart *newChart()
{
    auto *chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// The numbers 1 to 80 under their bars: bar x stands at x, so that a
// point's x is its number.
QCategoryAxis *numberAxis()
{
    auto *axis = new QCategoryAxis;
    axis->setStartValue(0.5);
    axis->setRange(0.5, 80.5);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->append(QStringLiteral("1"), 1);
    for (int x = 5; x <= 80; x += 5)
        axis->append(QString::number(x), x);
    axis->setGridLineVisible(false);
    axis->setTitleText(QStringLiteral("liczba"));
    return axis;
}

QValueAxis *countAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    return axis;
}

QBarSet *bars(const char *objectName, const QString &name)
{
    auto *set = new QBarSet(name);
    set->setObjectName(QString::fromLatin1(objectName));
    set->setColor(BarColour);
    set->setBorderColor(BarColour.darker(130));
    set->setSelectedColor(StandOutColour);
    return set;
}

// Marks over the bars that stand out. Their numbers are labels of their own,
// placed apart: the series' point labels lie on one line, where the numbers
// of neighbours run together.
QScatterSeries *numberMarks(const char *objectName, const QString &name)
{
    auto *marks = new QScatterSeries;
    marks->setObjectName(QString::fromLatin1(objectName));
    marks->setName(name);
    marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    marks->setMarkerSize(7);
    marks->setColor(StandOutColour);
    marks->setBorderColor(StandOutColour);
    return marks;
}

// The labels keep this far from the chart's edges, from each other in a row
// and from the top of the plot.
constexpr qreal LabelMargin = 2;
constexpr qreal LabelGap = 3;

QLineSeries *level(const char *objectName, const QString &name)
{
    auto *line = new QLineSeries;
    line->setObjectName(QString::fromLatin1(objectName));
    line->setName(name);
    QPen pen(LineColour);
    pen.setWidthF(2);
    line->setPen(pen);
    return line;
}

void attachAll(QChart *chart, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// A horizontal line across the numbers' axis.
QList<QPointF> across(double y)
{
    return {QPointF(0.5, y), QPointF(80.5, y)};
}

// A count axis from 0 with room above `highest` for the labels, in whole
// steps of 1, 2, 2.5 or 5 times a power of ten, four to eight of them.
void setCountRange(QValueAxis *axis, double highest)
{
    const double top = std::max(1.0, highest * 1.08);
    const double raw = top / 8;
    const double power = std::max(1.0, std::pow(10.0, std::floor(std::log10(raw))));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw && m * power == std::floor(m * power)) {
            step = m * power;
            break;
        }
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(0, std::ceil(top / step) * step);
}

// The marks of the numbers that stand out, in a row over every bar and under
// their labels: a mark on a low bar would hide behind its neighbours.
QList<QPointF> markRow(const QList<int> &numbers, const QValueAxis *axis)
{
    QList<QPointF> row;
    for (int x : numbers)
        row.append(QPointF(x, axis->max() * 0.95));
    return row;
}

QLabel *headingLabel(const char *name, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

// ---------------------------------------------------------- FrequencyChartWindow

FrequencyChart *zentaroMakeFrequencyChart(Shell &shell)
{
    return new FrequencyChartWindow(shell);
}

FrequencyChartWindow::FrequencyChartWindow(Shell &shell, QWidget *parent)
    : FrequencyChart(shell, HelpTopic::FrequencyChart, Qt::Window, parent)
{
    setObjectName(QStringLiteral("FrequencyChart"));
    setWindowTitle(QString::fromUtf8(WindowTitle));
    // Closing hides it (it is never deleted on close) and ends nothing else.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 620);

    // The window can be resized: its parts follow it through layouts, not fixed places.
    m_chartTabs = new QTabWidget(this);
    m_chartTabs->setObjectName(QStringLiteral("ChartTabs"));
    buildTimesTab();
    buildGapsTab();
    buildPairsTab();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_chartTabs);

    connect(m_timesTab.view->chart(), &QChart::plotAreaChanged, this,
            [this] { placeNumberLabels(m_outsideMarks, m_outsideLabels); });
    connect(m_gapsTab.view->chart(), &QChart::plotAreaChanged, this,
            [this] { placeNumberLabels(m_beyondMarks, m_beyondLabels); });

    connect(m_timesTab.save, &QPushButton::clicked, this, [this] { saveImage(TimesTab); });
    connect(m_timesTab.print, &QPushButton::clicked, this, [this] { printChart(TimesTab); });
    connect(m_gapsTab.save, &QPushButton::clicked, this, [this] { saveImage(GapsTab); });
    connect(m_gapsTab.print, &QPushButton::clicked, this, [this] { printChart(GapsTab); });
    connect(m_pairsTab.save, &QPushButton::clicked, this, [this] { saveImage(PairsTab); });
    connect(m_pairsTab.print, &QPushButton::clicked, this, [this] { printChart(PairsTab); });

    m_pairComputation = new PairComputation(this);
    connect(m_chartTabs, &QTabWidget::currentChanged, this, [this] { computePairsIfShown(); });
    connect(m_pairComputation, &PairComputation::progressed, this, [this](int done, int total) {
        m_pairsProgress->setRange(0, total);
        m_pairsProgress->setValue(done);
    });
    connect(m_pairComputation, &PairComputation::finished, this, &FrequencyChartWindow::showPairs);

    refresh();
}

// A tab's page: the picture (the heading over what the tab shows), and its
// two buttons, after `status` where the tab tells of work in progress.
FrequencyChartWindow::TabParts FrequencyChartWindow::makePage(const char *name, const char *title,
                                                              const char *saveName, const char *printName,
                                                              QWidget *status)
{
    const QString tabName = QString::fromLatin1(name);
    auto *page = new QWidget(m_chartTabs);
    page->setObjectName(tabName);
    QVBoxLayout *pictureLayout = nullptr;
    QWidget *picture = chartPicture(page, tabName + QStringLiteral("Picture"), &pictureLayout);

    auto *save = new QPushButton(QStringLiteral("Zapisz obraz..."), page);
    save->setObjectName(QString::fromLatin1(saveName));
    auto *print = new QPushButton(QStringLiteral("Drukuj"), page);
    print->setObjectName(QString::fromLatin1(printName));
    auto *buttons = new QHBoxLayout;
    if (status) {
        status->setParent(page);
        buttons->addWidget(status);
    }
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(print);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addWidget(picture, 1);
    pageLayout->addLayout(buttons);
    m_chartTabs->addTab(page, QString::fromUtf8(title));
    TabParts parts;
    parts.picture = picture;
    parts.layout = pictureLayout;
    parts.save = save;
    parts.print = print;
    return parts;
}

// A chart's tab: its page, and the chart the heading stands over.
FrequencyChartWindow::TabParts FrequencyChartWindow::makeTab(const char *name, const char *title,
                                                             const char *saveName, const char *printName)
{
    TabParts parts = makePage(name, title, saveName, printName);
    auto *view = new QChartView(newChart(), parts.picture);
    view->setObjectName(QString::fromLatin1(name) + QStringLiteral("View"));
    view->setAccessibleName(QString::fromUtf8(title));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumHeight(240);
    parts.view = view;
    parts.chart = view;
    return parts;
}

// "Ile razy wylosowano": the heading, then the bars with chance's band,
// the expected count and the marks of the numbers outside the band.
void FrequencyChartWindow::buildTimesTab()
{
    m_timesTab = makeTab("TimesDrawnTab", TimesTitle, "SaveTimesButton", "PrintTimesButton");
    QWidget *picture = m_timesTab.picture;
    m_timesSpanLabel = headingLabel("TimesSpanLabel", picture, true);
    m_timesBandLabel = headingLabel("TimesBandLabel", picture);
    m_timesChanceLabel = headingLabel("TimesChanceLabel", picture);
    m_timesTestLabel = headingLabel("TimesTestLabel", picture);
    m_timesVerdictLabel = headingLabel("TimesVerdictLabel", picture, true);
    for (QLabel *l :
         {m_timesSpanLabel, m_timesBandLabel, m_timesChanceLabel, m_timesTestLabel, m_timesVerdictLabel})
        m_timesTab.layout->addWidget(l);
    m_timesTab.layout->addWidget(m_timesTab.view, 1);

    QChart *chart = m_timesTab.view->chart();
    m_bandUpper = new QLineSeries(chart);
    m_bandUpper->setObjectName(QStringLiteral("BandUpper"));
    m_bandLower = new QLineSeries(chart);
    m_bandLower->setObjectName(QStringLiteral("BandLower"));
    auto *band = new QAreaSeries(m_bandUpper, m_bandLower);
    band->setName(QStringLiteral("pasmo E ± 2σ"));
    band->setColor(QColor(60, 170, 80, 70));
    band->setBorderColor(QColor(60, 170, 80, 140));
    chart->addSeries(band);
    auto *series = new QBarSeries;
    series->setBarWidth(0.8);
    m_timesBars = bars("TimesBars", QStringLiteral("ile razy wylosowano"));
    series->append(m_timesBars);
    chart->addSeries(series);
    m_expectedLine = level("ExpectedLine", QStringLiteral("oczekiwana E = n/4"));
    chart->addSeries(m_expectedLine);
    m_outsideMarks = numberMarks("OutsideMarks", QStringLiteral("poza pasmem"));
    chart->addSeries(m_outsideMarks);
    m_timesY = countAxis(QStringLiteral("ile razy wylosowano"));
    attachAll(chart, numberAxis(), m_timesY);
}

// "Losowań wstecz": the heading, then the bars of the draws since each
// number, the gap line, the marks beyond it and those of numbers not drawn.
void FrequencyChartWindow::buildGapsTab()
{
    m_gapsTab = makeTab("GapsTab", GapsTitle, "SaveGapsButton", "PrintGapsButton");
    QWidget *picture = m_gapsTab.picture;
    m_gapsSpanLabel = headingLabel("GapsSpanLabel", picture, true);
    m_gapLineLabel = headingLabel("GapLineLabel", picture);
    m_beyondLabel = headingLabel("BeyondLabel", picture, true);
    // What the help says of gaps: no number is due.
    m_independenceLabel = headingLabel("GapsIndependenceLabel", picture);
    m_independenceLabel->setText(
        QStringLiteral("Losowania nie pamiętają poprzednich: długa przerwa ani częste wylosowanie nie "
                       "zmieniają szansy liczby w następnym losowaniu."));
    for (QLabel *l : {m_gapsSpanLabel, m_gapLineLabel, m_beyondLabel, m_independenceLabel})
        m_gapsTab.layout->addWidget(l);
    m_gapsTab.layout->addWidget(m_gapsTab.view, 1);

    QChart *chart = m_gapsTab.view->chart();
    auto *series = new QBarSeries;
    series->setBarWidth(0.8);
    m_gapBars = bars("GapBars", QStringLiteral("losowań wstecz"));
    series->append(m_gapBars);
    chart->addSeries(series);
    m_gapLine = level("GapLine", QString());
    chart->addSeries(m_gapLine);
    m_beyondMarks = numberMarks("BeyondMarks", QStringLiteral("dalej niż linia"));
    chart->addSeries(m_beyondMarks);
    m_neverDrawnMarks = new QScatterSeries;
    m_neverDrawnMarks->setObjectName(QStringLiteral("NeverDrawnMarks"));
    m_neverDrawnMarks->setName(QStringLiteral("nie wylosowana w okresie (słupek n)"));
    m_neverDrawnMarks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    m_neverDrawnMarks->setMarkerSize(11);
    m_neverDrawnMarks->setColor(Qt::black);
    m_neverDrawnMarks->setBorderColor(Qt::black);
    chart->addSeries(m_neverDrawnMarks);
    m_gapsY = countAxis(QStringLiteral("losowań wstecz"));
    attachAll(chart, numberAxis(), m_gapsY);
}

// "Pary": the heading, then the map of the pairs, their lists and the
// partners of a number; the bar beside the buttons while they are counted.
void FrequencyChartWindow::buildPairsTab()
{
    m_pairsProgress = new QProgressBar;
    m_pairsProgress->setObjectName(QStringLiteral("PairsProgress"));
    m_pairsProgress->setMaximumWidth(240);
    m_pairsProgress->setFormat(QStringLiteral("Liczenie par: %p%"));
    m_pairsProgress->hide();
    m_pairsTab = makePage("PairsTab", PairsTitle, "SavePairsButton", "PrintPairsButton", m_pairsProgress);
    QWidget *picture = m_pairsTab.picture;
    m_pairsSpanLabel = headingLabel("PairsSpanLabel", picture, true);
    m_pairsFiguresLabel = headingLabel("PairsFiguresLabel", picture);
    m_pairsVerdictLabel = headingLabel("PairsVerdictLabel", picture, true);
    m_pairsView = new PairsView(picture);
    m_pairsView->offerTableCommands(m_shell);
    m_pairsView->setObjectName(QStringLiteral("PairsView"));
    for (QLabel *l : {m_pairsSpanLabel, m_pairsFiguresLabel, m_pairsVerdictLabel})
        m_pairsTab.layout->addWidget(l);
    m_pairsTab.layout->addSpacing(4);
    m_pairsTab.layout->addWidget(m_pairsView, 1);
    m_pairsTab.chart = m_pairsView;
}

void FrequencyChartWindow::setCounts(const AnalysisState &counts)
{
    m_counts = counts;
    m_stats = computeFrequencyStatistics(counts);
    m_hasCounts = m_stats.draws > 0;
    // The draws as they are now, for the pairs of this span.
    m_spanDraws = m_shell.store.results.items();
    m_pairs.reset();
    m_pairComputation->stop();
    m_pairsStale = m_hasCounts;
    m_pairsView->clear();
    refresh();
    computePairsIfShown();
}

void FrequencyChartWindow::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    computePairsIfShown();
}

void FrequencyChartWindow::computePairsIfShown()
{
    if (!m_pairsStale || !isVisible() || m_chartTabs->currentIndex() != PairsTab)
        return;
    m_pairsStale = false;
    m_pairsProgress->setRange(0, 0);
    m_pairsProgress->show();
    m_pairComputation->start(m_spanDraws, m_counts.spanStart, m_counts.spanEnd);
    refreshPairsHeading();
}

void FrequencyChartWindow::showPairs(const PairStatistics &statistics)
{
    m_pairs = statistics;
    m_pairsProgress->hide();
    m_pairsView->setStatistics(statistics);
    refreshPairsHeading();
}

const PairStatistics *FrequencyChartWindow::pairStatistics() const
{
    return m_pairs ? &*m_pairs : nullptr;
}

bool FrequencyChartWindow::pairsPending() const
{
    return m_hasCounts && !m_pairs;
}

void FrequencyChartWindow::refreshPairsHeading()
{
    m_pairsSpanLabel->setText(m_timesSpanLabel->text());
    if (!m_hasCounts) {
        m_pairsFiguresLabel->clear();
        m_pairsVerdictLabel->clear();
    } else if (!m_pairs) {
        m_pairsFiguresLabel->setText(QStringLiteral("Liczenie par..."));
        m_pairsVerdictLabel->clear();
    } else {
        m_pairsFiguresLabel->setText(
            QStringLiteral("E = n · 19/316 = %1 razy na parę; p: test dokładny, q: poprawka "
                           "Benjamini–Hochberga; para odbiega od przypadku przy q ≤ 0,05.")
                .arg(figureText(m_pairs->expected, 1)));
        m_pairsVerdictLabel->setText(pairsVerdictText(*m_pairs));
    }
    for (QPushButton *b : {m_pairsTab.save, m_pairsTab.print})
        b->setEnabled(m_pairs.has_value());
}

void FrequencyChartWindow::showChart()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QString FrequencyChartWindow::spanText() const
{
    return QStringLiteral("od %1 do %2, %3")
        .arg(m_shell.dateText(m_counts.spanStart), m_shell.dateText(m_counts.spanEnd),
             drawsText(m_stats.draws));
}

QStringList FrequencyChartWindow::timesHeading() const
{
    return {m_timesSpanLabel->text(), m_timesBandLabel->text(), m_timesChanceLabel->text(),
            m_timesTestLabel->text(), m_timesVerdictLabel->text()};
}

QStringList FrequencyChartWindow::gapsHeading() const
{
    return {m_gapsSpanLabel->text(), m_gapLineLabel->text(), m_beyondLabel->text(),
            m_independenceLabel->text()};
}

QStringList FrequencyChartWindow::pairsHeading() const
{
    return {m_pairsSpanLabel->text(), m_pairsFiguresLabel->text(), m_pairsVerdictLabel->text()};
}

void FrequencyChartWindow::refresh()
{
    const FrequencyStatistics &s = m_stats;
    const int n = s.draws;

    // ---- how often
    QList<qreal> counts(81, 0);
    double highest = s.bandHigh;
    for (int x = 1; x <= 80; ++x) {
        counts[x] = m_counts.timesDrawn[std::size_t(x)];
        highest = std::max(highest, double(counts[x]));
    }
    m_timesBars->remove(0, m_timesBars->count());
    m_timesBars->append(counts);
    m_timesBars->deselectAllBars();
    m_timesBars->selectBars(s.outsideBand);
    m_expectedLine->replace(across(s.expected));
    m_bandUpper->replace(across(s.bandHigh));
    m_bandLower->replace(across(std::max(0.0, s.bandLow)));
    setCountRange(m_timesY, highest);
    m_outsideMarks->replace(markRow(s.outsideBand, m_timesY));
    setNumberLabels(m_outsideMarks, m_outsideLabels, s.outsideBand);

    m_timesSpanLabel->setText(n > 0 ? spanText() : QStringLiteral("Brak analizy."));
    m_timesBandLabel->setText(
        QStringLiteral("E = n/4 = %1, σ = √(3n/16) = %2, pasmo E ± 2σ: %3 do %4; %5")
            .arg(figureText(s.expected, 1), figureText(s.sigma, 2), figureText(s.bandLow, 1),
                 figureText(s.bandHigh, 1),
                 s.outsideBand.isEmpty()
                     ? QStringLiteral("wszystkie liczby w paśmie.")
                     : QStringLiteral("poza pasmem: ") + numberList(s.outsideBand) + QLatin1Char('.')));
    QString test = QStringLiteral("Test równomierności: X² = %1 przy %2 stopniach swobody")
                       .arg(figureText(s.chiSquare, 2))
                       .arg(UniformityDegreesOfFreedom);
    // The p as the model writes it: true however small, and never rounded
    // across a line the verdict draws.
    if (s.verdict != Uniformity::TooShortToJudge)
        test += QStringLiteral(", ") + pValueText(s.pValue) + QLatin1Char('.');
    else
        test += QLatin1Char('.');
    m_timesTestLabel->setText(test);
    m_timesChanceLabel->setText(n > 0 ? outsideBandChanceText(s.outsideByChance) : QString());
    m_timesVerdictLabel->setText(uniformityVerdictText(s.verdict, s.pValue));

    // ---- draws back
    QList<qreal> gaps(81, 0);
    double longest = s.gapLine;
    for (int x = 1; x <= 80; ++x) {
        gaps[x] = n > 0 ? m_counts.drawsSinceLast[std::size_t(x)] : 0;
        longest = std::max(longest, double(gaps[x]));
    }
    m_gapBars->remove(0, m_gapBars->count());
    m_gapBars->append(gaps);
    m_gapBars->deselectAllBars();
    m_gapBars->selectBars(s.beyondGapLine);
    // The mark of a number not drawn stands on its bar, under the row of labels.
    QList<QPointF> never;
    const double markLift = longest * 0.05;
    for (int x : s.neverDrawn)
        never.append(QPointF(x, gaps[x] + markLift));
    m_neverDrawnMarks->replace(never);
    m_neverDrawnMarks->setVisible(!never.isEmpty());
    m_gapLine->replace(across(s.gapLine));
    m_gapLine->setName(QStringLiteral("linia %1 losowania").arg(figureText(s.gapLine, 1)));
    setCountRange(m_gapsY, longest + (never.isEmpty() ? 0 : 2 * markLift));
    m_beyondMarks->replace(markRow(s.beyondGapLine, m_gapsY));
    setNumberLabels(m_beyondMarks, m_beyondLabels, s.beyondGapLine);

    m_gapsSpanLabel->setText(m_timesSpanLabel->text());
    m_gapLineLabel->setText(
        QStringLiteral("Linia na %1 losowania wstecz: tyle losowań najdłuższa z 80 przerw "
                       "przekracza przez sam przypadek w połowie analiz.")
            .arg(figureText(s.gapLine, 1)));
    QString beyondText = s.beyondGapLine.isEmpty() ? QStringLiteral("Żadna liczba nie leży dalej niż linia.")
                                                   : QStringLiteral("Dalej niż linia: ")
                                                         + numberList(s.beyondGapLine) + QLatin1Char('.');
    if (!s.neverDrawn.isEmpty())
        beyondText += QStringLiteral(" Nie wylosowano w okresie: ") + numberList(s.neverDrawn)
                      + QStringLiteral(" (słupek równy n).");
    m_beyondLabel->setText(beyondText);

    // Marks without points have nothing to say in the legend.
    for (QChartView *v : {m_timesTab.view, m_gapsTab.view})
        for (QLegendMarker *m : v->chart()->legend()->markers()) {
            const auto *xy = qobject_cast<const QXYSeries *>(m->series());
            const bool isLine = xy && (xy == m_expectedLine || xy == m_gapLine);
            m->setVisible(!xy || isLine || xy->count() > 0);
        }
    for (QPushButton *b : {m_timesTab.save, m_timesTab.print, m_gapsTab.save, m_gapsTab.print})
        b->setEnabled(m_hasCounts);
    refreshPairsHeading();
    m_timesTab.view->setAccessibleDescription(
        chartTextAlternative(timesHeading(), QStringLiteral("ile razy"), counts));
    m_gapsTab.view->setAccessibleDescription(
        chartTextAlternative(gapsHeading(), QStringLiteral("losowań wstecz"), gaps));
}

void FrequencyChartWindow::setNumberLabels(QScatterSeries *marks, QList<QGraphicsSimpleTextItem *> &labels,
                                           const QList<int> &numbers)
{
    QChart *chart = marks->chart();
    qDeleteAll(labels);
    labels.clear();
    QFont font = chart->font();
    font.setBold(true);
    for (int x : numbers) {
        auto *label = new QGraphicsSimpleTextItem(QString::number(x), chart);
        label->setFont(font);
        label->setBrush(StandOutColour.darker(130));
        label->setData(0, x);
        labels.append(label);
    }
    placeNumberLabels(marks, labels);
}

void FrequencyChartWindow::placeNumberLabels(QScatterSeries *marks,
                                             const QList<QGraphicsSimpleTextItem *> &labels)
{
    QChart *chart = marks->chart();
    const QRectF plot = chart->plotArea();
    if (plot.isEmpty())
        return;
    QList<qreal> centres;
    QList<QSizeF> sizes;
    for (const QGraphicsSimpleTextItem *label : labels) {
        centres.append(chart->mapToPosition(QPointF(label->data(0).toInt(), 0), marks).x());
        sizes.append(label->boundingRect().size());
    }
    const qreal bottom = plot.top() - LabelMargin;
    const QList<QRectF> rects =
        numberLabelRects(centres, sizes, LabelMargin, chart->size().width() - LabelMargin, bottom, LabelGap);
    qreal top = bottom;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        labels[i]->setPos(rects[i].topLeft());
        top = std::min(top, rects[i].top());
    }
    // Room above the plot for the rows of labels, and no more: the top
    // margin grows or shrinks by what the rows miss or leave over; the plot
    // area that moves with it places the labels again.
    QMargins margins = chart->margins();
    const int wanted = labels.isEmpty()
                           ? int(LabelMargin)
                           : std::max(int(LabelMargin), margins.top() + int(std::ceil(LabelMargin - top)));
    if (wanted != margins.top()) {
        margins.setTop(wanted);
        chart->setMargins(margins);
    }
}

const FrequencyChartWindow::TabParts &FrequencyChartWindow::parts(int tab) const
{
    return tab == PairsTab ? m_pairsTab : tab == GapsTab ? m_gapsTab : m_timesTab;
}

void FrequencyChartWindow::saveImage(int tab)
{
    // At its shown size: what the user sees, heading and chart.
    savePictureAsPng(m_shell, parts(tab).picture);
}

void FrequencyChartWindow::printChart(int tab)
{
    const char *tabTitle = tab == PairsTab ? PairsTitle : tab == GapsTab ? GapsTitle : TimesTitle;
    const QString title =
        QString::fromUtf8(WindowTitle) + QStringLiteral(" - ") + QString::fromUtf8(tabTitle);
    const QStringList heading = tab == PairsTab  ? pairsHeading()
                                : tab == GapsTab ? gapsHeading()
                                                 : timesHeading();
    QWidget *chart = parts(tab).chart;
    const QSize chartSize = chart->size();
    const QPicture recorded = recordedChart(chart);
    const PrintOutcome printed =
        m_shell.printing.print(QString::fromUtf8(WindowTitle),
                               [title, heading, chartSize, recorded](QPaintDevice *metrics, int w, int h) {
                                   return chartPageLayout(metrics, w, h, QString::fromUtf8(WindowTitle),
                                                          title, heading, chartSize, recorded);
                               });
    if (printed == PrintOutcome::Failed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować wykresu: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."));
}
