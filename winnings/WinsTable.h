#pragma once

#include "shell/Printing.h"
#include "shell/model/SheetTable.h"
#include "winnings/model/BalanceSpread.h"
#include "winnings/model/WinLines.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class BalanceChart;
struct BalanceChartData;
class QAction;
class QBoxLayout;
class QLabel;
class QPaintDevice;
class QPlainTextEdit;
class QProgressBar;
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

    // The searched set's numbers, each followed by a blank, in the set's order:
    // the printout's "Liczby: " line.
    void setNumbersLine(const QString &line);
    QString numbersLine() const { return m_numbersLine; }
    // Shows the numbers line above the wins too ("Liczby : ..."), as an own set's table does.
    void showNumbersLine();

    // The search's side: a fresh window, one win after another, the end.
    void beginSearch();
    void addWinLine(const QString &line, qint64 total);
    void endSearch();
    // In place of the lines when the set never won.
    void showNoWins();
    // What the draws the search went through cost and brought.
    void showBalance(const WinBalance &balance);
    // The balance lines as they stand; none before the search has ended. The
    // range of the random sets and the share that did as well follow once
    // their simulation has ended.
    QStringList balanceLines() const;

    // The set played and the draws the search went through, the oldest
    // first: what "Wykres bilansu" shows draw by draw (no draws, no chart).
    void setPlayedDraws(const DrawMasks::Mask &set, int played, const SharedDraws &draws);
    // The random sets of the set's size are being simulated: a bar in the
    // place of their range, and "Przerwij" stops them.
    void waitForSpread();
    void showSpreadProgress(int done, int total);
    // Their spread, complete, or stopped (no range then, and it says so).
    void showSpread(const std::shared_ptr<const BalanceSpread> &spread);
    bool spreadPending() const { return m_spreadPending; }
    // Opens the balance chart, made on first use.
    void showBalanceChart();
    // The chart, once it has been opened.
    BalanceChart *balanceChart() const;
    // The total won as it stands, in groups of three digits.
    QString totalText() const;
    bool hasLines() const;
    // The lines of the wins as they stand (the user may have edited them).
    QStringList memoLines() const;
    // Those lines as cells (date, hits, prize), for "Kopiuj" and "Eksportuj CSV...".
    SheetTable cells() const;

    PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const;

    void stopSearch(); // stop the running search or simulation
    void printTable(); // print
    void hideWindow(); // hide

    // Whether the table stands in front of the others (the newest one). A
    // table behind them that is not the active window, or a hidden one,
    // keeps no picture of itself: a picture of every table of an all-sets
    // search would take gigabytes. It paints itself afresh whenever it shows again.
    void setInFront(bool inFront);
    // Whether the table holds its window's picture now.
    bool keepsPicture() const;
    // How long a table that needs its picture no more still keeps it.
    static constexpr int PictureKeptMs = 1000;

signals:
    // "Przerwij" was pressed: what runs for this window is to stop.
    void stopRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The printout's layout over copies of what the window shows, for the print job's thread.
    Printing::LayoutFor layoutFor() const;
    // Esc hides the window; true when the key was handled.
    bool hideOnEscape(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The builder's steps, from the top of the window down.
    void buildButtonBar(QBoxLayout *outer);
    void buildNumbersRow(QBoxLayout *outer);
    void buildBalanceRows(QBoxLayout *outer);
    void buildSpreadRow(QWidget *panel, QBoxLayout *row);
    void buildWinLines(QBoxLayout *outer);
    void buildTableCommands();
    // The edit's own pop-up with "Kopiuj" and "Eksportuj CSV..." after its items.
    void showLinesPopup(const QPoint &pos);

    // Wins found but not yet in the lines' edit: appended together a few times a second
    // (quicker than the eye), when the lines are asked for, or when the search
    // ends, so that a long table is not laid out and painted line after line.
    void flushLines() const;
    // Whether the table keeps its picture (above): shown, and in front or active.
    bool needsPicture() const;
    // Gives the window's picture up unless the table needs it; now, or
    // PictureKeptMs later.
    void dropPicture();
    void dropPictureLater();
    // Enables "Przerwij" while the search or its simulation runs.
    void setStoppable(bool stoppable);
    BalanceChartData chartData();

    Shell &m_shell;
    QTimer *m_flushTimer;
    QPushButton *m_stopButton;      // "&Przerwij"
    QPushButton *m_printButton;     // "&Drukuj"
    QPushButton *m_closeButton;     // "&Zamknij"
    QLabel *m_totalLabel;           // the total
    QLabel *m_numbersLabel;         // the set's numbers, for an own set
    QLabel *m_balanceLabel;         // "Stawki: ...  Wygrane: ...  Bilans: ..."
    QLabel *m_expectedLabel;        // "Średnio oczekiwane: ..."
    QLabel *m_rangeLabel;           // "90% losowych zestawów: ...", beside E
    QProgressBar *m_spreadBar;      // in the range's place while it is simulated
    QLabel *m_shareLabel;           // "Lepiej lub tak samo wypadło ..."
    QPushButton *m_chartButton;     // "&Wykres bilansu"
    QPlainTextEdit *m_winLinesEdit; // the wins, newest first
    QAction *m_exportAction;        // "Eksportuj CSV...", in the lines' pop-up
    QAction *m_copyAction;          // "Kopiuj", in the lines' pop-up and on Ctrl+C
    QString m_numbersLine;
    mutable QStringList m_pendingLines;
    mutable qint64 m_pendingTotal = 0;

    WinBalance m_balance;
    DrawMasks::Mask m_set;
    int m_played = 0;
    SharedDraws m_draws;
    std::shared_ptr<const BalanceSpread> m_spread;
    bool m_spreadPending = false;
    QList<QPointF> m_chartPoints; // the set's balance as the chart draws it, made once
    QPointer<BalanceChart> m_chart;
    bool m_inFront = true;
    bool m_watchingWindow = false;
    bool m_dropPending = false;
};
