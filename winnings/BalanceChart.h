#pragma once

#include "shell/PrintLayout.h"
#include "shell/ToolWindow.h"
#include "winnings/model/BalanceSpread.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

class QPaintDevice;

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
//
// Its code, with Qt Charts, is in the chart module (BalanceChartWindow),
// loaded by make(): what the rest of the program knows of it is this.
class BalanceChart : public ToolWindow {
public:
    // The window, a child of `parent`, from the chart module, which the first
    // call loads; null when it cannot be loaded, once the user has been told so.
    static BalanceChart *make(Shell &shell, QWidget *parent);

    virtual void setData(const BalanceChartData &shown) = 0;
    // Shown normal and in front.
    virtual void showChart() = 0;

    virtual QStringList heading() const = 0;
    // The points of the set's balance, the expected line and the band's edges, as drawn.
    virtual QList<QPointF> balancePoints() const = 0;
    virtual QList<QPointF> expectedPoints() const = 0;
    virtual QList<QPointF> bandLowPoints() const = 0;
    virtual QList<QPointF> bandHighPoints() const = 0;

    virtual PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const = 0;
    virtual void saveImage() = 0;
    virtual void printChart() = 0;

protected:
    using ToolWindow::ToolWindow;
};

// The chart module's maker of the window, by this name.
extern "C" BalanceChart *zentaroMakeBalanceChart(Shell &shell, QWidget *parent);
