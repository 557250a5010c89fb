#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The prize rule: the multiplier of the stake for a set of `played` numbers
// (1..10) of which `hits` were drawn.
class PrizeTable {
public:
    PrizeTable();
    // 100000 for 10 of 10; the table's cell otherwise; 0 for no prize.
    std::int32_t prizeFor(int played, int hits) const;
    quint16 cell(int played, int hits) const { return m_cells[played - 1][hits - 1]; }

    // The prize as the hit display and the odds show it ("8x", "24 000x",
    // "100 000x"), or empty for none.
    QString prizeText(int played, int hits) const;

private:
    quint16 m_cells[10][10];
};

// A whole number with its digits grouped by thousands with blanks, as Polish
// texts write numbers: "8", "2 500", "100 000". Every prize, stake, total and
// chance the program shows is written so, in the windows and in the printouts.
QString groupedDigits(quint64 value);
// A multiple of the stake as shown: "8x", "24 000x", "100 000x"; a true minus
// sign before a negative one.
QString multipleText(qint64 value);

// Hits of a set (NumbersText) among a draw's numbers (NumbersText).
int countHits(const QByteArray &set, const QByteArray &drawn);
