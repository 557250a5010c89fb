#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class NumberBoard;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class Shell;

// The date area of the main window (Panel4): the weekday and date boxes, the
// spin button, the calendar button and their pop-up menu. It holds the day
// shown (dateEdit shows it) and re-displays the window for it.
class DayView : public QWidget {
    Q_OBJECT
public:
    DayView(Shell &shell, NumberBoard &board, QWidget *parent = nullptr);

    QLineEdit *weekdayEdit = nullptr;
    QLineEdit *dateEdit = nullptr;
    QWidget *daySpinButton = nullptr;
    QToolButton *nextDrawDayButton = nullptr;
    QToolButton *previousDrawDayButton = nullptr;
    QToolButton *calendarButton = nullptr;
    QMenu *dayPopupMenu = nullptr;
    QAction *todayAction = nullptr, *yesterdayAction = nullptr, *lastDrawAction = nullptr,
            *calendarAction = nullptr;
    // The keyboard's way to the day, as the controls above take no focus:
    // Ctrl+Left and Ctrl+Right step like the spin button, and the main
    // menu's "&Kalendarz..." (F7) opens the picker.
    QAction *previousDrawDayAction = nullptr, *nextDrawDayAction = nullptr, *calendarMenuAction = nullptr;

    QDate shownDay() const { return m_shown; }
    void showDay();
    void showInitialDay();
    // Makes `day` the day shown, in the date box too, and re-displays it.
    void setShownDay(const QDate &day);

    void showPreviousDrawDay();
    void showNextDrawDay();
    void showPresetDay(QAction *sender);
    void pickShownDay();

    static QString weekdayName(const QDate &day);

    // Wired by the main window.
    QLabel *hitsLabel = nullptr;  // hits
    QLabel *prizeLabel = nullptr; // prize
    std::function<bool()> hasCurrentSet;

signals:
    // The day shown has a result and a set is current: its hits are to show.
    void hitDisplayRequested();
    // Deleting is possible exactly when a result is stored for the day shown.
    void deleteEnabledRequested(bool enabled);
    void dayShown();

private:
    Shell &m_shell;
    QDate m_shown;
    NumberBoard &m_board;
};
