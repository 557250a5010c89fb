#pragma once

#include "shell/ToolWindow.h"

class QLabel;
class QSpinBox;
class QTableWidget;
class Shell;

// "Szanse wygranej": for a set size chosen from 1 to 10, the exact chance of
// every hit count with its prize, the chance of any prize, and what the game
// pays back on average. Not modal; closing or Esc only hides it.
class OddsWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit OddsWindow(Shell &shell, QWidget *parent = nullptr);

    // The columns of oddsTable.
    enum Column { HitsColumn, OneInColumn, PercentColumn, PrizeColumn, ColumnCount };

    QSpinBox *sizeSelector;   // the set size, 1..10
    QTableWidget *oddsTable;  // a row per hit count, from the size down to 0
    QLabel *prizeChanceLabel; // "Szansa jakiejkolwiek wygranej: 1 : X"
    QLabel *returnLabel;      // "Średni zwrot ze stawki: R%"
    QLabel *returnSentenceLabel;

    // Shows the window in front with the odds of `played` numbers.
    void showForSize(int played);
    void setSize(int played);
    int chosenSize() const;

private:
    void showOdds(int played);
};
