#include "winnings/HitDisplay.h"

#include "board/NumberBoard.h"
#include "winnings/model/Prizes.h"

#include <QLabel>

void displayHits(const PrizeTable &prizes, NumberBoard &board, QByteArrayView setNumbers, QLabel *hitsLabel,
                 QLabel *prizeLabel, QLabel *countLabel)
{
    int hits = 0;
    bool counted[81] = {};
    for (char c : setNumbers) {
        const int n = int(uchar(c)) - 32;
        if (n < 1 || n > 80)
            continue;
        board.markInRed(n);
        if (board.isPressed(n) && !counted[n]) {
            counted[n] = true;
            ++hits;
        }
    }
    const int played = int(setNumbers.size());
    hitsLabel->setText(QStringLiteral("Trafionych : ") + QString::number(hits));
    const QString prize = prizes.prizeText(played, hits);
    prizeLabel->setText(prize.isEmpty() ? QString() : QStringLiteral("Wygrana : ") + prize);
    countLabel->setText(QStringLiteral("Ilość liczb : ") + QString::number(played));
}
