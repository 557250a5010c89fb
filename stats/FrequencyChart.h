#pragma once

#include "shell/ToolWindow.h"
#include "stats/model/AnalysisState.h"
#include "stats/model/FrequencyStatistics.h"
#include "stats/model/Pairs.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <memory>

// Where the labels of the numbers that stand out go, in the chart's pixels:
// label i, of sizes[i], centred over centres[i] (ascending) and kept between
// `left` and `right`. The first row stands on `bottom`; a label that would
// come nearer than `gap` to the last one of a row goes a row higher, so no
// two labels touch however close their numbers lie. The window and so its
// image and printout place their labels by it.
QList<QRectF> numberLabelRects(const QList<qreal> &centres, const QList<QSizeF> &sizes, qreal left,
                               qreal right, qreal bottom, qreal gap);

// The window "Wykres częstości": the counts of the latest analysis as bars,
// with the band that chance alone leaves them in and the test of uniformity,
// the draws since each number was last drawn, and the pairs drawn together.
// Created when first shown, then shown and hidden, never destroyed; it
// remembers nothing between runs.
//
// Its code, with Qt Charts, is in the chart module (FrequencyChartWindow),
// loaded by make(): what the rest of the program knows of it is this.
class FrequencyChart : public ToolWindow {
public:
    // The window, from the chart module, which the first call loads; null
    // when it cannot be loaded, once the user has been told so.
    static std::unique_ptr<FrequencyChart> make(Shell &shell);

    // The counts of a run that found draws: timesDrawn, drawsSinceLast,
    // spanDrawCount and the span. The charts show them at once.
    virtual void setCounts(const AnalysisState &counts) = 0;
    virtual bool hasCounts() const = 0;
    virtual const FrequencyStatistics &statistics() const = 0;
    // Shown normal and in front, at the tab last looked at.
    virtual void showChart() = 0;

    // The tabs' heading lines as they read (the span, the figures, the sentence).
    virtual QStringList timesHeading() const = 0;
    virtual QStringList gapsHeading() const = 0;
    virtual QStringList pairsHeading() const = 0;
    virtual void saveImage(int tab) = 0;
    virtual void printChart(int tab) = 0;

    // The pairs of the span shown, once worked out; null before, and while
    // the pairs of a new span are still being counted.
    virtual const PairStatistics *pairStatistics() const = 0;
    virtual bool pairsPending() const = 0;

    enum Tab { TimesTab = 0, GapsTab = 1, PairsTab = 2 };

protected:
    using ToolWindow::ToolWindow;
};

// The chart module's maker of the window, by this name.
extern "C" FrequencyChart *zentaroMakeFrequencyChart(Shell &shell);
