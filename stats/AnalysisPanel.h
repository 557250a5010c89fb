#pragma once

#include "shell/OnDemand.h"
#include "stats/model/AnalysisState.h"

#include <QProgressBar>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class FrequencyChart;
class Shell;
class StatisticsTable;

// A radio button that acts when a mouse button goes down, any button, and
// leaves its checked state to its handler; the keyboard (space, mnemonic)
// reaches the same handler as a left button.
class MouseDownRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit MouseDownRadio(const QString &text, QWidget *parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void nextCheckState() override {}
};

// The progress bar of a run: navy on yellow with the percentage, the text in
// yellow where the bar has covered it.
class AnalysisGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit AnalysisGauge(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The analysis parameters panel of the main window: the span of dates, the
// output choice and the run of the frequency analysis. Hidden at start; the
// main window places it over the own-sets list.
class AnalysisPanel : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(Shell &shell, QWidget *parent = nullptr);

    // The table, made by the first run that fills it.
    void setTableWindow(OnDemand<StatisticsTable> *table) { m_table = table; }
    // The chart shows the counts the table shows: it takes those of every run
    // that fills the table, and no others (a run for the hints, the win search
    // or the draw parameters counts another span). chartAction opens it once
    // the table has lines. It is made when first shown, with tableCounts().
    void setChartWindow(OnDemand<FrequencyChart> *chart) { m_chart = chart; }
    // The counts and the span of the run that last filled the table; null before one did.
    const AnalysisState *tableCounts() const { return m_tableCounts ? &*m_tableCounts : nullptr; }

    // Opens the panel (analyse or accept mode), re-deriving both dates.
    void openPanel();
    // Runs the analysis over the span shown in spanStartLabel and spanEndLabel.
    void runAnalysis();
    // Closes the panel.
    void closePanel();
    // Clears the hints of the board buttons.
    void clearBoardHints();
    void chooseSpanStart(QRadioButton *pressed);
    void chooseSpanEnd(QRadioButton *pressed);
    void chooseOutput(QRadioButton *pressed);
    void adjustSpanStart(Qt::MouseButton button);
    void adjustSpanEnd(Qt::MouseButton button);

    // The generator's first draw: the panel on screen without its output
    // choices (outputPanel hidden), the dates as last shown.
    void showWithoutOutputChoices();
    // showWithoutOutputChoices, analysisFromDraw set, and the run.
    void runForFirstDraw();

    bool acceptMode() const;

signals:
    void entryCancelRequested();  // the cancel-new-data command
    void setListResetRequested(); // the own-sets list: no current item, no remembered position
    void boardHintRequested(int number, const QString &text); // tooltip of l<number>; empty clears
    void newDataEnableRequested();                            // the new-data button enabled
    void drawParamsRequested(int draws); // DrawParameters: outputHeadingLabel "Losowań - N", shown
    void drawParamsWindowRequested();    // DrawParameters shown, outputHeadingLabel left as it is
    void drawParamsRecomputeRequested(); // DrawParameters's class computation

public:
    // ---- asked of the main window and the program, which wire them ----
    std::function<bool()> isEntryMode;        // new-data entry in progress (the entry panel shown)
    std::function<bool()> drawParamsOnScreen; // DrawParameters visible

    // Components, named as the main window's layout names them.
    QWidget *spanStartPanel;
    QLabel *spanStartHeadingLabel;
    MouseDownRadio *firstDrawDayRadio;
    MouseDownRadio *yearStartRadio;
    MouseDownRadio *pickedStartRadio;
    QWidget *spanEndPanel;
    QLabel *spanEndHeadingLabel;
    MouseDownRadio *todayRadio;
    MouseDownRadio *yearEndRadio;
    MouseDownRadio *pickedEndRadio;
    QLabel *spanStartLabel;
    QLabel *spanEndLabel;
    QWidget *outputPanel;
    QLabel *outputHeadingLabel;
    MouseDownRadio *tableOutputRadio;
    MouseDownRadio *hintOutputRadio;
    QWidget *outputCoverPanel;
    AnalysisGauge *progressGauge;
    QPushButton *analyseButton;
    QPushButton *cancelButton;

    // Commands of the main menu and the board's popup menu.
    QAction *analysisParametersAction;
    QAction *analyseAction;
    QAction *cancelAction;
    QAction *chartAction;
    QAction *clearHintsPopupAction;
    QAction *clearHintsAction;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the panel was opened for: an analysis, or accepting a span for
    // the other commands (the button reads "&Akceptuj" then).
    enum class PanelMode { Analyse, Accept };
    PanelMode m_mode = PanelMode::Analyse;

    void setLabelDate(QLabel *label, const QDate &day);
    QDate labelDate(const QLabel *label) const;
    void stepLabel(QLabel *label, Qt::MouseButton button, QDate &spanDay);
    void showProgress(int percent);

    Shell &m_shell;
    OnDemand<StatisticsTable> *m_table = nullptr;
    OnDemand<FrequencyChart> *m_chart = nullptr;
    std::optional<AnalysisState> m_tableCounts;
};
