#pragma once

#include "shell/PrintLayout.h"
#include "winnings/model/WinLines.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class Shell;

// The printout of a wins table, computed for a page of printable width and
// height in the units of `metrics` (the printer, or any paint device in tests).
// The header (the title, the total and the numbers, then the balance lines)
// goes on the first page only, the page number ("Strona 2 z 5") at the top
// right of every page; the lines stand in two columns, in a font made
// smaller where needed so that each line fits its column (in one column when
// even 8 points would not fit).
PrintLayout winsTablePrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight, const QString &title,
                                 const QString &total, const QString &setNumbersLine,
                                 const QStringList &lines, const QStringList &balanceLines = {});

// A wins table: the winning draws of one searched set, their total, and its printout.
// Closing only hides it; each search makes new ones.
class WinsTable : public QWidget {
    Q_OBJECT
public:
    explicit WinsTable(Shell &shell, QWidget *parent = nullptr);

    QFrame *buttonBarPanel;
    QPushButton *stopButton;   // "&Przerwij"
    QPushButton *printButton;  // "&Drukuj"
    QPushButton *closeButton;  // "&Zamknij"
    QLabel *totalCaptionLabel; // "Łączna wygrana"
    QLabel *totalLabel;        // the total
    QLabel *totalUnitLabel;    // "x"
    QFrame *setNumbersPanel;
    QLabel *setNumbersLabel; // the set's numbers
    QFrame *balancePanel;
    QLabel *balanceLabel;  // "Stawki: ...  Wygrane: ...  Bilans: ..."
    QLabel *expectedLabel; // "Średnio oczekiwane: ..."
    QFrame *winLinesPanel;
    QPlainTextEdit *winLinesEdit;

    // The searched set's numbers, each followed by a blank, in the set's order.
    QString setNumbersLine;

    // The search's side: a fresh window, one win after another, the end.
    void beginSearch();
    void addWinLine(const QString &line, qint64 total);
    void endSearch();
    // What the draws the search went through cost and brought.
    void showBalance(const WinBalance &balance);
    // The balance lines as they stand; none before the search has ended.
    QStringList balanceLines() const;
    bool hasLines() const;
    // The lines of winLinesEdit as they stand (the user may have edited them).
    QStringList memoLines() const;

    PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const;

    void stopSearch(); // stop the running search
    void printTable(); // print
    void hideWindow(); // hide

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Esc hides the window; true when the key was handled.
    bool hideOnEscape(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Wins found but not yet in winLinesEdit: appended together a few times a second
    // (quicker than the eye), when the lines are asked for, or when the search
    // ends, so that a long table is not laid out and painted line after line.
    void flushLines() const;

    Shell &m_shell;
    QTimer *m_flushTimer;
    mutable QStringList m_pendingLines;
    mutable qint64 m_pendingTotal = 0;
};
