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
// shown, as the text of Edit1, and re-displays the window for it.
class DayView : public QWidget {
    Q_OBJECT
public:
    DayView(Shell &shell, NumberBoard &board, QWidget *parent = nullptr);

    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QWidget *SpinButton1 = nullptr;
    QToolButton *SpinUp = nullptr;
    QToolButton *SpinDown = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *dd1 = nullptr, *dd2 = nullptr, *dd3 = nullptr, *dd4 = nullptr;

    QDate ShownDay() const;
    void ShowDay();
    void ShowInitialDay();
    // Writes the day into the date box and re-displays it.
    void SetShownDay(const QDate &day);

    void SpinButton1DownClick();
    void SpinButton1UpClick();
    void dd1Click(QAction *sender);
    void SpeedButton1Click();

    static QString WeekdayName(const QDate &day);

    // Wired by the main window.
    QLabel *Label3 = nullptr; // hits
    QLabel *Label4 = nullptr; // prize
    std::function<bool()> hasCurrentSet;
    std::function<void()> hitDisplay;
    std::function<void(bool)> setDeleteEnabled; // a result is stored for the day shown

signals:
    void dayShown();

private:
    Shell &m_shell;
    NumberBoard &m_board;
};
