#pragma once

#include "shell/Printing.h"
#include "shell/ToolWindow.h"
#include "shell/model/SheetTable.h"
#include "winnings/model/SetBalanceRows.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QPaintDevice;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class SetBalanceModel;
class Shell;

// The printout of the balance table for a page of printable width and height
// in the units of `metrics`: the title and the draws it covers on the first
// page, the column headings on every page, the rows in the order given and
// the total row last, each column as wide as its widest cell (the font made
// smaller until the columns fit the page), "Strona n z N" at the top right.
PrintLayout setBalancesPrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight,
                                   const QString &scopeText, const QList<QStringList> &rows,
                                   const QStringList &totalRow);

// "Bilans zestawów": many own sets in one table, each with its stakes, wins,
// balance and expectation over the draws of one scope, the range of random
// sets of its size over the same draws and the share of them that did at
// least as well, and the total row. The rows are computed off the
// user-interface thread and fill the table as they come. Closing or Esc
// hides it (and stops the work); F1 opens its help.
class SetBalances : public ToolWindow {
    Q_OBJECT
public:
    explicit SetBalances(Shell &shell, QWidget *parent = nullptr);
    ~SetBalances() override;

    // While rows are still being computed.
    bool running() const;
    // The table's rows, the total row (always the last) included.
    int rowCount() const;
    // A row's cells as the table shows them, in its present order.
    QStringList rowTexts(int row) const;
    // The draws the rows are about, as the window names them.
    QString scopeText() const { return m_scopeText; }
    // The text beside the progress bar: how far the work is, or how it ended.
    QString progressText() const;
    PrintLayout printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const;
    // The rows in their present order and the total row as cells, for
    // "Kopiuj" and "Eksportuj CSV..." (the table's pop-up; Ctrl+C copies).
    SheetTable cells() const;

public slots:
    // Shows the window in front and computes the rows of `sets` over the
    // stored draws that `scope` takes; a run still going is stopped first.
    void showBalances(const QList<NumberSet> &sets, const DrawWindow &scope);
    void stopRun();
    void printTable();

signals:
    // Enter or a double-click on a set's row: its wins table is wanted.
    void winsTableRequested(const QString &name);

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The printout's layout over copies of what the window shows, for the print job's thread.
    Printing::LayoutFor layoutFor() const;
    // The builder's steps, from the top of the window down.
    void buildButtonBar();
    void buildScopeLabel();
    void buildTable();
    void buildTableCommands();

    void takeRows(const QList<SetBalanceRow> &rows);
    void flushRows();
    void showProgress(qint64 done, qint64 total);
    void runEnded(const SetBalanceOutcome &outcome);
    void requestWinsTable(int row);

    SetBalanceRun m_run;
    SetBalanceModel *m_model;
    QTimer *m_flushTimer;
    QWidget *m_buttonBar;
    QPushButton *m_stopButton;   // "&Przerwij"
    QPushButton *m_printButton;  // "&Drukuj"
    QPushButton *m_closeButton;  // "&Zamknij"
    QProgressBar *m_progressBar; // while the rows come
    QLabel *m_progressLabel;     // how many sets are done, or how the work ended
    QLabel *m_scopeLabel;        // the draws the rows are about
    QTableView *m_table;         // the rows and the total row
    QAction *m_exportAction;     // "Eksportuj CSV...", in the table's pop-up
    QAction *m_copyAction;       // "Kopiuj", in the pop-up and on Ctrl+C
    QList<SetBalanceRow> m_pendingRows;
    QString m_scopeText;
    int m_setCount = 0;
    int m_doneCount = 0;
};
