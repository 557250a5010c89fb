#pragma once

#include <QByteArrayView>

class NumberBoard;
class PrizeTable;
class QLabel;

// Shows the hits, the prize and the size of the current own set against the
// numbers pressed on the board, and marks the set's numbers red.
void displayHits(const PrizeTable &prizes, NumberBoard &board, QByteArrayView setNumbers, QLabel *hitsLabel,
                 QLabel *prizeLabel, QLabel *countLabel);
