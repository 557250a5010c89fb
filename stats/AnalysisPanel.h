#pragma once

#include <QProgressBar>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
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

    void setTableWindow(StatisticsTable *table) { m_table = table; }

    // Opens the panel (analyse or accept mode), re-deriving both dates.
    void SpeedButton4Click();
    // Runs the analysis over the span shown in Label8 and Label9.
    void BitBtn3Click();
    // Closes the panel.
    void BitBtn4Click();
    // Clears the hints of the board buttons.
    void Ap1Click();
    void RB1MouseDown(QRadioButton *pressed);
    void RB4MouseDown(QRadioButton *pressed);
    void RB7MouseDown(QRadioButton *pressed);
    void Label8MouseDown(Qt::MouseButton button);
    void Label9MouseDown(Qt::MouseButton button);

    // The generator's first draw: the panel on screen without its output
    // choices (Panel9 hidden), the dates as last shown.
    void ShowWithoutOutputChoices();
    // ShowWithoutOutputChoices, AnalysisFromDraw set, and the run.
    void RunForFirstDraw();

    bool acceptMode() const;

    // ---- hooks the main window wires ----
    std::function<bool()> isEntryMode;                  // new-data entry in progress (Panel6 visible)
    std::function<void()> cancelEntry;                  // the cancel-new-data command
    std::function<void()> resetSetList;                 // ListBox1: no current item, remembered position -1
    std::function<void(int, const QString &)> setBoardHint; // tooltip of l<number>; empty clears
    std::function<void()> enableNewData;                // SpeedButton7 enabled
    std::function<void(int)> showDrawParams;            // DrawParameters: Label10 "Losowań - N", shown
    std::function<void()> showDrawParamsWindow;         // DrawParameters shown, Label10 left as it is
    std::function<bool()> drawParamsOnScreen;           // DrawParameters visible
    std::function<void()> recomputeDrawParams;          // DrawParameters's class computation

    // Components, named as the main window's layout names them.
    QWidget *Panel7;
    QLabel *Label1;
    MouseDownRadio *RB1;
    MouseDownRadio *RB2;
    MouseDownRadio *RB3;
    QWidget *Panel8;
    QLabel *Label6;
    MouseDownRadio *RB4;
    MouseDownRadio *RB5;
    MouseDownRadio *RB6;
    QLabel *Label8;
    QLabel *Label9;
    QWidget *Panel9;
    QLabel *Label10;
    MouseDownRadio *RB7;
    MouseDownRadio *RB8;
    QWidget *Panel10;
    AnalysisGauge *Gauge1;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;

    // Commands of the main menu and the board's popup menu.
    QAction *Parametry1;
    QAction *Analizuj1;
    QAction *Rezygnuj1;
    QAction *Ap1;
    QAction *Ap2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLabelDate(QLabel *label, const QDate &day);
    QDate labelDate(const QLabel *label) const;
    void stepLabel(QLabel *label, Qt::MouseButton button, QDate &spanDay);
    void showProgress(int percent);

    Shell &m_shell;
    StatisticsTable *m_table = nullptr;
};
