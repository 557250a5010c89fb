#pragma once

#include "shell/Printing.h"
#include "shell/ToolWindow.h"
#include "winnings/model/BalanceSpread.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

class QAreaSeries;
class QChartView;
class QLabel;
class QLineSeries;
class QPaintDevice;
class QPushButton;
class QValueAxis;
class QVBoxLayout;

// What the balance chart of a wins table shows.
struct BalanceChartData {
    QStringList heading;    // the table's title and balance lines
    QList<QPointF> balance; // (draws played, W − S), from (0, 0), the oldest draw first
    qint64 draws = 0;       // S
    double meanReturn = 0;  // μ: what one stake brings back on average
    // The band of the random sets along the draws; empty while (or when) none was simulated.
    std::vector<SpreadCheckpoint> band;
};

// "Wykres bilansu": a set's W − S draw by draw over the draws its wins table
// searched, with the expected balance S·(μ − 1) and the band of 90% of the
// random sets of its size around it. Saved as a PNG and printed like the
// frequency chart. Esc hides it, F1 opens the help of the balance.
class BalanceChart : public ToolWindow {
    Q_OBJECT
public:
    explicit BalanceChart(Shell &shell, QWidget *parent = nullptr);

    void setData(const BalanceChartData &shown);
    // Shown normal and in front.
    void showChart();

    QStringList heading() const;
    // The points of the set's balance, the expected line and the band's edges, as drawn.
    QList<QPointF> balancePoints() const;
    QList<QPointF> expectedPoints() const;
    QList<QPointF> bandLowPoints() const;
    QList<QPointF> bandHighPoints() const;

    PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const;
    void saveImage();
    void printChart();

private:
    // The printout's layout over copies of what the window shows, for the print job's thread.
    Printing::LayoutFor layoutFor() const;
    // The builder's steps: the picture (heading over the chart) and the buttons.
    void buildPicture(QVBoxLayout *outer);
    void buildChart();
    void buildButtons(QVBoxLayout *outer);

    QWidget *m_picture = nullptr; // what the image and the printout show
    QLabel *m_headingLabel = nullptr;
    QChartView *m_view = nullptr;
    QLineSeries *m_balanceLine = nullptr;
    QLineSeries *m_expectedLine = nullptr;
    QLineSeries *m_bandLow = nullptr;
    QLineSeries *m_bandHigh = nullptr;
    QAreaSeries *m_band = nullptr;
    QValueAxis *m_drawsAxis = nullptr;
    QValueAxis *m_balanceAxis = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QStringList m_heading;
};
