#pragma once

#include <QDate>
#include <QDialog>

class Shell;
class MonthCalendar;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

// The modal window "Wybierz Datę": the user picks a day on a month calendar,
// moving by month and year or by a number of draws. Only a draw day can be
// confirmed. Created afresh for each pick and destroyed after it.
class DatePicker : public QDialog {
    Q_OBJECT
public:
    DatePicker(Shell &shell, const QDate &start, QWidget *parent = nullptr);

    QDate startDay() const { return m_start; }
    // The day selected in the calendar now.
    QDate selectedDay() const;
    // What the pick gives: the selected day when closed with OK, else the start day.
    QDate chosenDay() const;

    // The number of draws to count: the number box's value, 0 for a text that is no number.
    int drawCount() const;

    // Handlers.
    void Calendar1Change();
    void SpeedButton1Click(); // next month
    void SpeedButton2Click(); // previous month
    void SpeedButton3Click(); // next year
    void SpeedButton4Click(); // previous year
    void SpeedButton5Click(); // count draws back
    void SpeedButton6Click(); // count draws forward

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowMonthYear();
    void UpdateStates();
    bool FormKeyDown(QKeyEvent *event);
    bool FormKeyPress(QKeyEvent *event);
    bool LabelMouseDown(QLabel *label, QMouseEvent *event);

    Shell &m_shell;
    QDate m_start;

    QFrame *Panel1;
    QLabel *Label1;
    QLabel *Label2;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QFrame *Bevel1;
    MonthCalendar *Calendar1;
    QToolButton *SpeedButton5;
    QSpinBox *SpinEdit1;
    QToolButton *SpeedButton6;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

// Runs the picker modally on the start day; gives the chosen day, or the start
// day when the picker is cancelled. Without a parent the shell's main window is used.
QDate PickDate(Shell &shell, const QDate &start, QWidget *parent = nullptr);
