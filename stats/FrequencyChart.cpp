#include "stats/FrequencyChart.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "store/SafeFile.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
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

// The bars, and the bars that stand out (outside the band, beyond the line).
const QColor BarColour(70, 115, 175);
const QColor StandOutColour(220, 95, 20);
const QColor LineColour(0, 110, 40);

// Figures as a Polish reader writes them: a decimal comma, and a true minus
// sign as in the wins tables (none on a figure that rounds to zero).
QString figure(double value, int decimals)
{
    QString text = QLocale(QLocale::Polish, QLocale::Poland).toString(std::fabs(value), 'f', decimals);
    const bool zero =
        std::all_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    if (value < 0 && !zero)
        text.prepend(QChar(0x2212));
    return text;
}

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

QBarSet *bars(const QString &name)
{
    auto *set = new QBarSet(name);
    set->setColor(BarColour);
    set->setBorderColor(BarColour.darker(130));
    set->setSelectedColor(StandOutColour);
    return set;
}

// Marks over the bars that stand out. Their numbers are labels of their own,
// placed apart: the series' point labels lie on one line, where the numbers
// of neighbours run together.
QScatterSeries *numberMarks(const QString &name)
{
    auto *marks = new QScatterSeries;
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

QLineSeries *level(const QString &name)
{
    auto *line = new QLineSeries;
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

// ------------------------------------------------------------ chartPrintLayout

PrintLayout chartPrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight, const QString &title,
                             const QStringList &heading, const QSize &chartSize,
                             const std::function<void(QPainter &, const QRect &)> &drawChart)
{
    const int W = pageWidth;
    const int left = 20, right = W - 40, width = right - left;
    PrintLayout layout;
    layout.title = QString::fromUtf8(WindowTitle);

    // The largest size up to `size` at which every one of `lines` fits the width.
    auto fitted = [&](QFont font, int size, const QStringList &lines) {
        shrinkToFit(font, size, 1, [&] {
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString &l) { return textWidth(metrics, font, l) <= width; });
        });
        return font;
    };
    QFont titleFont = layoutFont(QStringLiteral("Times New Roman CE"));
    titleFont.setBold(true);
    titleFont = fitted(titleFont, 16, {title});
    const int titleHeight = textHeight(metrics, titleFont);
    int y = 2 * titleHeight;
    layout.text(titleFont, (W - textWidth(metrics, titleFont, title)) / 2, y, title);
    y += 2 * titleHeight;

    const QFont lineFont = fitted(layoutFont(QStringLiteral("Times New Roman CE")), 11, heading);
    const int lineHeight = textHeight(metrics, lineFont);
    for (const QString &l : heading) {
        layout.text(lineFont, left, y, l);
        y += lineHeight;
    }
    y += lineHeight;

    // The chart in the page's width, at its shape on screen, as far as the page goes.
    if (chartSize.width() > 0 && chartSize.height() > 0 && y < pageHeight) {
        int w = width;
        int h = roundHalfEven(double(w) * chartSize.height() / chartSize.width());
        if (y + h > pageHeight - lineHeight) {
            h = std::max(1, pageHeight - lineHeight - y);
            w = roundHalfEven(double(h) * chartSize.width() / chartSize.height());
        }
        layout.drawing(QRect(left + (width - w) / 2, y, w, h), drawChart);
    }
    return layout;
}

// ------------------------------------------------------------ numberLabelRects

QList<QRectF> numberLabelRects(const QList<qreal> &centres, const QList<QSizeF> &sizes, qreal left,
                               qreal right, qreal bottom, qreal gap)
{
    qreal rowHeight = 0;
    for (const QSizeF &size : sizes)
        rowHeight = std::max(rowHeight, size.height());
    QList<qreal> rowEnds; // where the last label of each row ends
    QList<QRectF> rects;
    const qsizetype n = std::min(centres.size(), sizes.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QSizeF size = sizes[i];
        const qreal x = std::max(left, std::min(centres[i] - size.width() / 2, right - size.width()));
        qsizetype row = 0;
        while (row < rowEnds.size() && x < rowEnds[row] + gap)
            ++row;
        if (row == rowEnds.size())
            rowEnds.append(x);
        rowEnds[row] = x + size.width();
        rects.append(QRectF(QPointF(x, bottom - qreal(row) * rowHeight - size.height()), size));
    }
    return rects;
}

// ---------------------------------------------------------------- FrequencyChart

FrequencyChart::FrequencyChart(Shell &shell, QWidget *parent)
    : ToolWindow(shell, HelpTopic::FrequencyChart, Qt::Window, parent)
{
    setObjectName(QStringLiteral("FrequencyChart"));
    setWindowTitle(QString::fromUtf8(WindowTitle));
    // Closing hides it (it is never deleted on close) and ends nothing else.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 620);

    chartTabs = new QTabWidget(this);
    chartTabs->setObjectName(QStringLiteral("ChartTabs"));

    // A tab: the picture (heading over the chart), and its two buttons.
    auto makeTab = [this](const char *name, const char *title, QWidget *&pictureOut, QChartView *&viewOut,
                          QPushButton *&save, QPushButton *&print) {
        auto *page = new QWidget(chartTabs);
        page->setObjectName(QString::fromLatin1(name));
        pictureOut = new QWidget(page);
        pictureOut->setObjectName(QString::fromLatin1(name) + QStringLiteral("Picture"));
        pictureOut->setAutoFillBackground(true);
        QPalette white = pictureOut->palette();
        white.setColor(QPalette::Window, Qt::white);
        pictureOut->setPalette(white);
        auto *pictureLayout = new QVBoxLayout(pictureOut);
        pictureLayout->setContentsMargins(8, 6, 8, 0);
        pictureLayout->setSpacing(2);

        viewOut = new QChartView(newChart(), pictureOut);
        viewOut->setObjectName(QString::fromLatin1(name) + QStringLiteral("View"));
        viewOut->setRenderHint(QPainter::Antialiasing);
        viewOut->setFrameShape(QFrame::NoFrame);
        viewOut->setMinimumHeight(240);

        save = new QPushButton(QStringLiteral("Zapisz obraz..."), page);
        print = new QPushButton(QStringLiteral("Drukuj"), page);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(save);
        buttons->addWidget(print);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(pictureOut, 1);
        pageLayout->addLayout(buttons);
        chartTabs->addTab(page, QString::fromUtf8(title));
        return pictureLayout;
    };

    // ---- "Ile razy wylosowano"
    QVBoxLayout *times =
        makeTab("TimesDrawnTab", TimesTitle, timesPicture, timesView, saveTimesButton, printTimesButton);
    saveTimesButton->setObjectName(QStringLiteral("SaveTimesButton"));
    printTimesButton->setObjectName(QStringLiteral("PrintTimesButton"));
    timesSpanLabel = headingLabel("TimesSpanLabel", timesPicture, true);
    timesBandLabel = headingLabel("TimesBandLabel", timesPicture);
    timesTestLabel = headingLabel("TimesTestLabel", timesPicture);
    timesVerdictLabel = headingLabel("TimesVerdictLabel", timesPicture, true);
    for (QLabel *l : {timesSpanLabel, timesBandLabel, timesTestLabel, timesVerdictLabel})
        times->addWidget(l);
    times->addWidget(timesView, 1);

    QChart *timesChart = timesView->chart();
    bandUpper = new QLineSeries(timesChart);
    bandLower = new QLineSeries(timesChart);
    band = new QAreaSeries(bandUpper, bandLower);
    band->setName(QStringLiteral("pasmo E ± 2σ"));
    band->setColor(QColor(60, 170, 80, 70));
    band->setBorderColor(QColor(60, 170, 80, 140));
    timesChart->addSeries(band);
    auto *timesSeries = new QBarSeries;
    timesSeries->setBarWidth(0.8);
    timesBars = bars(QStringLiteral("ile razy wylosowano"));
    timesSeries->append(timesBars);
    timesChart->addSeries(timesSeries);
    expectedLine = level(QStringLiteral("oczekiwana E = n/4"));
    timesChart->addSeries(expectedLine);
    outsideMarks = numberMarks(QStringLiteral("poza pasmem"));
    timesChart->addSeries(outsideMarks);
    m_timesY = countAxis(QStringLiteral("ile razy wylosowano"));
    attachAll(timesChart, numberAxis(), m_timesY);

    // ---- "Losowań wstecz"
    QVBoxLayout *gaps = makeTab("GapsTab", GapsTitle, gapsPicture, gapsView, saveGapsButton, printGapsButton);
    saveGapsButton->setObjectName(QStringLiteral("SaveGapsButton"));
    printGapsButton->setObjectName(QStringLiteral("PrintGapsButton"));
    gapsSpanLabel = headingLabel("GapsSpanLabel", gapsPicture, true);
    gapLineLabel = headingLabel("GapLineLabel", gapsPicture);
    beyondLabel = headingLabel("BeyondLabel", gapsPicture, true);
    for (QLabel *l : {gapsSpanLabel, gapLineLabel, beyondLabel})
        gaps->addWidget(l);
    gaps->addWidget(gapsView, 1);

    QChart *gapsChart = gapsView->chart();
    auto *gapSeries = new QBarSeries;
    gapSeries->setBarWidth(0.8);
    gapBars = bars(QStringLiteral("losowań wstecz"));
    gapSeries->append(gapBars);
    gapsChart->addSeries(gapSeries);
    gapLine = level(QString());
    gapsChart->addSeries(gapLine);
    beyondMarks = numberMarks(QStringLiteral("dalej niż linia"));
    gapsChart->addSeries(beyondMarks);
    neverDrawnMarks = new QScatterSeries;
    neverDrawnMarks->setName(QStringLiteral("nie wylosowana w okresie (słupek n)"));
    neverDrawnMarks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    neverDrawnMarks->setMarkerSize(11);
    neverDrawnMarks->setColor(Qt::black);
    neverDrawnMarks->setBorderColor(Qt::black);
    gapsChart->addSeries(neverDrawnMarks);
    m_gapsY = countAxis(QStringLiteral("losowań wstecz"));
    attachAll(gapsChart, numberAxis(), m_gapsY);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(chartTabs);

    connect(timesChart, &QChart::plotAreaChanged, this,
            [this] { placeNumberLabels(outsideMarks, outsideLabels); });
    connect(gapsChart, &QChart::plotAreaChanged, this,
            [this] { placeNumberLabels(beyondMarks, beyondLabels); });

    connect(saveTimesButton, &QPushButton::clicked, this, [this] { saveImage(TimesTab); });
    connect(printTimesButton, &QPushButton::clicked, this, [this] { printChart(TimesTab); });
    connect(saveGapsButton, &QPushButton::clicked, this, [this] { saveImage(GapsTab); });
    connect(printGapsButton, &QPushButton::clicked, this, [this] { printChart(GapsTab); });

    refresh();
}

void FrequencyChart::setCounts(const AnalysisState &counts)
{
    m_counts = counts;
    m_stats = computeFrequencyStatistics(counts);
    m_hasCounts = m_stats.draws > 0;
    refresh();
}

void FrequencyChart::showChart()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QString FrequencyChart::spanText() const
{
    return QStringLiteral("od %1 do %2, %3")
        .arg(m_shell.dateText(m_counts.spanStart), m_shell.dateText(m_counts.spanEnd),
             drawsText(m_stats.draws));
}

QStringList FrequencyChart::timesHeading() const
{
    return {timesSpanLabel->text(), timesBandLabel->text(), timesTestLabel->text(),
            timesVerdictLabel->text()};
}

QStringList FrequencyChart::gapsHeading() const
{
    return {gapsSpanLabel->text(), gapLineLabel->text(), beyondLabel->text()};
}

void FrequencyChart::refresh()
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
    timesBars->remove(0, timesBars->count());
    timesBars->append(counts);
    timesBars->deselectAllBars();
    timesBars->selectBars(s.outsideBand);
    expectedLine->replace(across(s.expected));
    bandUpper->replace(across(s.bandHigh));
    bandLower->replace(across(std::max(0.0, s.bandLow)));
    setCountRange(m_timesY, highest);
    outsideMarks->replace(markRow(s.outsideBand, m_timesY));
    setNumberLabels(outsideMarks, outsideLabels, s.outsideBand);

    timesSpanLabel->setText(n > 0 ? spanText() : QStringLiteral("Brak analizy."));
    timesBandLabel->setText(
        QStringLiteral("E = n/4 = %1, σ = √(3n/16) = %2, pasmo E ± 2σ: %3 do %4; %5")
            .arg(figure(s.expected, 1), figure(s.sigma, 2), figure(s.bandLow, 1), figure(s.bandHigh, 1),
                 s.outsideBand.isEmpty()
                     ? QStringLiteral("wszystkie liczby w paśmie.")
                     : QStringLiteral("poza pasmem: ") + numberList(s.outsideBand) + QLatin1Char('.')));
    QString test = QStringLiteral("Test równomierności: X² = %1 przy %2 stopniach swobody")
                       .arg(figure(s.chiSquare, 2))
                       .arg(UniformityDegreesOfFreedom);
    if (s.verdict != Uniformity::TooShortToJudge)
        test += s.pValue < 0.001 ? QStringLiteral(", p < 0,001.")
                                 : QStringLiteral(", p = %1.").arg(figure(s.pValue, 3));
    else
        test += QLatin1Char('.');
    timesTestLabel->setText(test);
    timesVerdictLabel->setText(uniformityVerdictText(s.verdict, s.pValue));

    // ---- draws back
    QList<qreal> gaps(81, 0);
    double longest = s.gapLine;
    for (int x = 1; x <= 80; ++x) {
        gaps[x] = n > 0 ? m_counts.drawsSinceLast[std::size_t(x)] : 0;
        longest = std::max(longest, double(gaps[x]));
    }
    gapBars->remove(0, gapBars->count());
    gapBars->append(gaps);
    gapBars->deselectAllBars();
    gapBars->selectBars(s.beyondGapLine);
    // The mark of a number not drawn stands on its bar, under the row of labels.
    QList<QPointF> never;
    const double markLift = longest * 0.05;
    for (int x : s.neverDrawn)
        never.append(QPointF(x, gaps[x] + markLift));
    neverDrawnMarks->replace(never);
    neverDrawnMarks->setVisible(!never.isEmpty());
    gapLine->replace(across(s.gapLine));
    gapLine->setName(QStringLiteral("linia %1 losowania").arg(figure(s.gapLine, 1)));
    setCountRange(m_gapsY, longest + (never.isEmpty() ? 0 : 2 * markLift));
    beyondMarks->replace(markRow(s.beyondGapLine, m_gapsY));
    setNumberLabels(beyondMarks, beyondLabels, s.beyondGapLine);

    gapsSpanLabel->setText(timesSpanLabel->text());
    gapLineLabel->setText(QStringLiteral("Linia na %1 losowania wstecz: tyle losowań najdłuższa z 80 przerw "
                                         "przekracza przez sam przypadek w połowie analiz.")
                              .arg(figure(s.gapLine, 1)));
    QString beyondText = s.beyondGapLine.isEmpty() ? QStringLiteral("Żadna liczba nie leży dalej niż linia.")
                                                   : QStringLiteral("Dalej niż linia: ")
                                                         + numberList(s.beyondGapLine) + QLatin1Char('.');
    if (!s.neverDrawn.isEmpty())
        beyondText += QStringLiteral(" Nie wylosowano w okresie: ") + numberList(s.neverDrawn)
                      + QStringLiteral(" (słupek równy n).");
    beyondLabel->setText(beyondText);

    // Marks without points have nothing to say in the legend.
    for (QChartView *v : {timesView, gapsView})
        for (QLegendMarker *m : v->chart()->legend()->markers()) {
            const auto *xy = qobject_cast<const QXYSeries *>(m->series());
            const bool isLine = xy && (xy == expectedLine || xy == gapLine);
            m->setVisible(!xy || isLine || xy->count() > 0);
        }
    for (QPushButton *b : {saveTimesButton, printTimesButton, saveGapsButton, printGapsButton})
        b->setEnabled(m_hasCounts);
}

void FrequencyChart::setNumberLabels(QScatterSeries *marks, QList<QGraphicsSimpleTextItem *> &labels,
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

void FrequencyChart::placeNumberLabels(QScatterSeries *marks, const QList<QGraphicsSimpleTextItem *> &labels)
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

QWidget *FrequencyChart::picture(int tab) const
{
    return tab == GapsTab ? gapsPicture : timesPicture;
}

QChartView *FrequencyChart::view(int tab) const
{
    return tab == GapsTab ? gapsView : timesView;
}

void FrequencyChart::saveImage(int tab)
{
    QString path = m_shell.dialogs().saveFileName(QStringLiteral("Zapisz obraz wykresu"),
                                                  QStringLiteral("Obraz PNG (*.png)"), m_shell.dataDir);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += path.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png");
        // The dialog asked about replacing the name as typed, not this one.
        if (QFileInfo::exists(path)
            && !m_shell.dialogs().askConfirm(
                QStringLiteral("Plik „%1” już istnieje. Zastąpić go?").arg(QFileInfo(path).fileName())))
            return;
    }
    // At its shown size: what the user sees, heading and chart.
    const QImage image = picture(tab)->grab().toImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = QImageWriter(&buffer, "png").write(image);
    QString why;
    if (!encoded || !SafeFile::replaceUnlessProtected(path, bytes, m_shell.store.deviceFault, &why))
        m_shell.dialogs().showWriteError(QFileInfo(path).fileName(), why);
}

void FrequencyChart::printChart(int tab)
{
    const QString title = QString::fromUtf8(WindowTitle) + QStringLiteral(" - ")
                          + QString::fromUtf8(tab == GapsTab ? GapsTitle : TimesTitle);
    const QStringList heading = tab == GapsTab ? gapsHeading() : timesHeading();
    QChartView *v = view(tab);
    const bool printed = m_shell.printing.print(QString::fromUtf8(WindowTitle), [&](QPrinter *printer) {
        return chartPrintLayout(printer, printer->width(), printer->height(), title, heading, v->size(),
                                [v](QPainter &painter, const QRect &box) {
                                    v->render(&painter, QRectF(box), QRect(), Qt::KeepAspectRatio);
                                });
    });
    if (!printed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować wykresu: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."));
}
