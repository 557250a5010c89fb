#pragma once

#include "stats/FrequencyChart.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QPaintDevice;
class QProgressBar;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class QValueAxis;
class QVBoxLayout;
class PairComputation;
class PairsView;
class Shell;

// The frequency chart's window, in the chart module. Its pairs are worked
// out on a thread when their tab is first shown for a span.
class FrequencyChartWindow : public FrequencyChart {
    Q_OBJECT
public:
    explicit FrequencyChartWindow(Shell &shell, QWidget *parent = nullptr);

    void setCounts(const AnalysisState &counts) override;
    bool hasCounts() const override { return m_hasCounts; }
    const FrequencyStatistics &statistics() const override { return m_stats; }
    void showChart() override;

    QStringList timesHeading() const override;
    QStringList gapsHeading() const override;
    QStringList pairsHeading() const override;
    void saveImage(int tab) override;
    void printChart(int tab) override;

    const PairStatistics *pairStatistics() const override;
    bool pairsPending() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The builder's steps: a tab's page (its picture of heading and chart,
    // and its two buttons), then what each tab's chart holds.
    struct TabParts {
        QWidget *picture = nullptr;    // what the image and the printout show: the heading and the chart
        QVBoxLayout *layout = nullptr; // the picture's
        QChartView *view = nullptr;    // the chart tabs'
        QWidget *chart = nullptr;      // what the printout draws under the heading
        QPushButton *save = nullptr;
        QPushButton *print = nullptr;
    };
    TabParts makePage(const char *name, const char *title, const char *saveName, const char *printName,
                      QWidget *status = nullptr);
    TabParts makeTab(const char *name, const char *title, const char *saveName, const char *printName);
    void buildTimesTab();
    void buildGapsTab();
    void buildPairsTab();

    // The pairs of the span, worked out when their tab is on screen and
    // not yet done for this span.
    void computePairsIfShown();
    void showPairs(const PairStatistics &statistics);
    void refreshPairsHeading();

    void refresh();
    // One label a number, over the chart of `marks`, placed at once and
    // whenever the chart's plot area moves.
    void setNumberLabels(QScatterSeries *marks, QList<QGraphicsSimpleTextItem *> &labels,
                         const QList<int> &numbers);
    void placeNumberLabels(QScatterSeries *marks, const QList<QGraphicsSimpleTextItem *> &labels);
    QString spanText() const;
    const TabParts &parts(int tab) const;

    QTabWidget *m_chartTabs = nullptr;
    // "Ile razy wylosowano"
    TabParts m_timesTab;
    QLabel *m_timesSpanLabel = nullptr;
    QLabel *m_timesBandLabel = nullptr;
    QLabel *m_timesChanceLabel = nullptr;
    QLabel *m_timesTestLabel = nullptr;
    QLabel *m_timesVerdictLabel = nullptr;
    QBarSet *m_timesBars = nullptr;                   // index x for number x (index 0 stays empty)
    QLineSeries *m_expectedLine = nullptr;            // E
    QLineSeries *m_bandUpper = nullptr;               // E + 2 sigma
    QLineSeries *m_bandLower = nullptr;               // E - 2 sigma
    QScatterSeries *m_outsideMarks = nullptr;         // the numbers outside the band
    QList<QGraphicsSimpleTextItem *> m_outsideLabels; // their numbers, over the chart
    // "Losowań wstecz"
    TabParts m_gapsTab;
    QLabel *m_gapsSpanLabel = nullptr;
    QLabel *m_gapLineLabel = nullptr;
    QLabel *m_beyondLabel = nullptr;
    QBarSet *m_gapBars = nullptr;
    QLineSeries *m_gapLine = nullptr;
    QScatterSeries *m_beyondMarks = nullptr;         // the numbers beyond the line
    QList<QGraphicsSimpleTextItem *> m_beyondLabels; // their numbers, over the chart
    QScatterSeries *m_neverDrawnMarks = nullptr;     // numbers not drawn in the span
    QLabel *m_independenceLabel = nullptr;
    // "Pary"
    TabParts m_pairsTab;
    QLabel *m_pairsSpanLabel = nullptr;
    QLabel *m_pairsFiguresLabel = nullptr;
    QLabel *m_pairsVerdictLabel = nullptr;
    PairsView *m_pairsView = nullptr;
    QProgressBar *m_pairsProgress = nullptr;
    PairComputation *m_pairComputation = nullptr;
    // The draws of the span the counts came from, shared with the list they
    // were read from as it was then.
    QList<DrawResult> m_spanDraws;
    bool m_pairsStale = false;
    std::optional<PairStatistics> m_pairs;

    AnalysisState m_counts;
    FrequencyStatistics m_stats;
    bool m_hasCounts = false;
    QValueAxis *m_timesY = nullptr;
    QValueAxis *m_gapsY = nullptr;
};
