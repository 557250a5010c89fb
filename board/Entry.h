#pragma once

#include <QObject>

#include <functional>

class DayView;
class NumberBoard;
class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class Shell;

// Entry mode of the main window: the board takes a day's 20 numbers or an own
// set of 1 to 10, and the commands to start and cancel new data, save the
// day's result and delete it.
class Entry : public QObject {
    Q_OBJECT
public:
    Entry(Shell &shell, NumberBoard &board, DayView &dayView);

    QWidget *Panel6 = nullptr;     // visible exactly in entry mode
    QPushButton *BitBtn2 = nullptr; // "&Anuluj "
    QAction *nowedane1 = nullptr;      // menu "&Nowe dane"
    QAction *Zerujwszystko1 = nullptr; // board pop-up "Nowe dane"
    QAction *Zw1 = nullptr;            // "Zapisz &wyniki"
    QAction *Kasujwyniki1 = nullptr;   // board pop-up "Kasuj wyniki"
    QAction *Kasujwyniki2 = nullptr;   // menu "Kasuj wyniki"

    // Controls of the main window this part drives; set by the main window.
    QToolButton *SpeedButton7 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;

    bool EntryMode() const;
    int PressedCount() const { return m_pressedCount; }

    void Zerujwszystko1Click(); // start new data
    void BitBtn2Click();        // cancel new data
    void SpeedButton2Click();   // save the day's result
    void Kasujwyniki1Click();   // delete the day's result
    // Leaves entry mode after an own set was saved.
    void EndEntryMode();
    void SetDeleteEnabled(bool enabled);

    // Wired by the main window.
    std::function<void()> makeNoSetCurrent;
    std::function<bool()> wz3Checked;
    std::function<bool()> analysisPanelVisible;
    std::function<void()> cancelAnalysisPanel;

private:
    void numberToggled();
    void followBoard();
    void showCount();

    Shell &m_shell;
    NumberBoard &m_board;
    DayView &m_dayView;
    quint8 m_pressedCount = 0;
};
