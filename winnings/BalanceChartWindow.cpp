#include "winnings/BalanceChartWindow.h"

#include "shell/ChartPage.h"
#include "shell/Shell.h"
#include "shell/Topics.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const char *const WindowTitle = "Wykres bilansu";

const QColor BalanceColour(70, 115, 175);
const QColor ExpectedColour(0, 110, 40);

QLineSeries *line(const char *objectName, const QString &name, const QColor &colour)
{
    auto *series = new QLineSeries;
    series->setObjectName(QString::fromLatin1(objectName));
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(2);
    series->setPen(pen);
    return series;
}

QValueAxis *axis(const QString &title)
{
    auto *a = new QValueAxis;
    a->setLabelFormat(QStringLiteral("%d"));
    a->setTitleText(title);
    return a;
}

} // namespace

BalanceChart *zentaroMakeBalanceChart(Shell &shell, QWidget *parent)
{
    return new BalanceChartWindow(shell, parent);
}

BalanceChartWindow::BalanceChartWindow(Shell &shell, QWidget *parent)
    : BalanceChart(shell, HelpTopic::Odds, Qt::Window, parent)
{
    setObjectName(QStringLiteral("BalanceChart"));
    setWindowTitle(QString::fromUtf8(WindowTitle));
    resize(640, 480);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    buildPicture(outer);
    buildChart();
    buildButtons(outer);
    previewChildKeys();
}

// The heading lines over the chart, on white, as the image shows them.
void BalanceChartWindow::buildPicture(QVBoxLayout *outer)
{
    QVBoxLayout *layout = nullptr;
    m_picture = chartPicture(this, QStringLiteral("BalancePicture"), &layout);
    m_headingLabel = new QLabel(m_picture);
    m_headingLabel->setObjectName(QStringLiteral("BalanceHeading"));
    m_headingLabel->setTextFormat(Qt::PlainText);
    m_headingLabel->setWordWrap(true);
    layout->addWidget(m_headingLabel);

    auto *chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_view = new QChartView(chart, m_picture);
    m_view->setObjectName(QStringLiteral("BalanceView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMinimumHeight(240);
    layout->addWidget(m_view, 1);
    outer->addWidget(m_picture, 1);
}

// The band under the lines, the expected balance, the set's own on top.
void BalanceChartWindow::buildChart()
{
    QChart *chart = m_view->chart();
    m_bandHigh = new QLineSeries(chart);
    m_bandHigh->setObjectName(QStringLiteral("BandHigh"));
    m_bandLow = new QLineSeries(chart);
    m_bandLow->setObjectName(QStringLiteral("BandLow"));
    m_band = new QAreaSeries(m_bandHigh, m_bandLow);
    m_band->setName(QStringLiteral("90% losowych zestawów"));
    m_band->setColor(QColor(60, 170, 80, 70));
    m_band->setBorderColor(QColor(60, 170, 80, 140));
    chart->addSeries(m_band);
    m_expectedLine = line("ExpectedBalance", QStringLiteral("oczekiwany S·(μ − 1)"), ExpectedColour);
    chart->addSeries(m_expectedLine);
    m_balanceLine = line("SetBalance", QStringLiteral("bilans zestawu W − S"), BalanceColour);
    chart->addSeries(m_balanceLine);
    m_drawsAxis = axis(QStringLiteral("losowania, od najstarszego"));
    m_balanceAxis = axis(QStringLiteral("W − S (stawki)"));
    chart->addAxis(m_drawsAxis, Qt::AlignBottom);
    chart->addAxis(m_balanceAxis, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(m_drawsAxis);
        s->attachAxis(m_balanceAxis);
    }
}

void BalanceChartWindow::buildButtons(QVBoxLayout *outer)
{
    m_saveButton = new QPushButton(QStringLiteral("Zapisz &obraz..."), this);
    m_saveButton->setObjectName(QStringLiteral("SaveChartButton"));
    m_printButton = new QPushButton(QStringLiteral("&Drukuj"), this);
    m_printButton->setObjectName(QStringLiteral("PrintChartButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_printButton);
    outer->addLayout(buttons);
    connect(m_saveButton, &QPushButton::clicked, this, &BalanceChartWindow::saveImage);
    connect(m_printButton, &QPushButton::clicked, this, &BalanceChartWindow::printChart);
}

void BalanceChartWindow::setData(const BalanceChartData &shown)
{
    m_heading = shown.heading;
    m_headingLabel->setText(m_heading.join(QLatin1Char('\n')));
    m_balanceLine->replace(shown.balance);
    const qreal slope = shown.meanReturn - 1;
    m_expectedLine->replace({QPointF(0, 0), QPointF(qreal(shown.draws), slope * qreal(shown.draws))});
    // The band starts where every set starts, at nothing won for nothing staked.
    QList<QPointF> low, high;
    if (!shown.band.empty()) {
        low.append(QPointF(0, 0));
        high.append(QPointF(0, 0));
    }
    for (const SpreadCheckpoint &c : shown.band) {
        low.append(QPointF(qreal(c.draws), qreal(c.low)));
        high.append(QPointF(qreal(c.draws), qreal(c.high)));
    }
    m_bandLow->replace(low);
    m_bandHigh->replace(high);
    m_band->setVisible(!shown.band.empty());

    // The axes take in every line and the band, from the first draw to the last.
    qreal bottom = 0, top = 0;
    for (const QList<QPointF> *points : {&shown.balance, &std::as_const(low), &std::as_const(high)})
        for (const QPointF &p : *points) {
            bottom = std::min(bottom, p.y());
            top = std::max(top, p.y());
        }
    for (const QPointF &p : m_expectedLine->points()) {
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    if (top - bottom < 1)
        top = bottom + 1;
    m_drawsAxis->setRange(0, std::max<qreal>(1, qreal(shown.draws)));
    m_drawsAxis->applyNiceNumbers();
    m_balanceAxis->setRange(bottom, top);
    m_balanceAxis->applyNiceNumbers();
}

void BalanceChartWindow::showChart()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QStringList BalanceChartWindow::heading() const
{
    return m_heading;
}

QList<QPointF> BalanceChartWindow::balancePoints() const
{
    return m_balanceLine->points();
}

QList<QPointF> BalanceChartWindow::expectedPoints() const
{
    return m_expectedLine->points();
}

QList<QPointF> BalanceChartWindow::bandLowPoints() const
{
    return m_bandLow->points();
}

QList<QPointF> BalanceChartWindow::bandHighPoints() const
{
    return m_bandHigh->points();
}

PrintLayout BalanceChartWindow::printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const
{
    return layoutFor()(metrics, pageWidth, pageHeight);
}

Printing::LayoutFor BalanceChartWindow::layoutFor() const
{
    // The chart is recorded here, on the window's thread; the job draws the record.
    return [heading = m_heading, size = m_view->size(),
            recorded = recordedChart(m_view)](QPaintDevice *metrics, int pageWidth, int pageHeight) {
        return chartPageLayout(metrics, pageWidth, pageHeight, QString::fromUtf8(WindowTitle),
                               QString::fromUtf8(WindowTitle), heading, size, recorded);
    };
}

void BalanceChartWindow::saveImage()
{
    savePictureAsPng(m_shell, m_picture);
}

void BalanceChartWindow::printChart()
{
    if (m_shell.printing.print(QString::fromUtf8(WindowTitle), layoutFor()) == PrintOutcome::Failed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować wykresu: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."));
}
