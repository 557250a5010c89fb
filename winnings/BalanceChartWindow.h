#pragma once

#include "shell/Printing.h"
#include "winnings/BalanceChart.h"

#include <QList>
#include <QPointF>
#include <QStringList>

class QAreaSeries;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;
class QVBoxLayout;

// The balance chart's window, in the chart module.
class BalanceChartWindow : public BalanceChart {
    Q_OBJECT
public:
    explicit BalanceChartWindow(Shell &shell, QWidget *parent = nullptr);

    void setData(const BalanceChartData &shown) override;
    void showChart() override;

    QStringList heading() const override;
    QList<QPointF> balancePoints() const override;
    QList<QPointF> expectedPoints() const override;
    QList<QPointF> bandLowPoints() const override;
    QList<QPointF> bandHighPoints() const override;

    PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const override;
    void saveImage() override;
    void printChart() override;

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
