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
    std::int32_t PrizeFor(int played, int hits) const;
    quint16 cell(int played, int hits) const { return m_cells[played - 1][hits - 1]; }

    // The prize as the hit display shows it: "100 000x" for 10 of 10, "<n>x", or empty.
    QString PrizeText(int played, int hits) const;

private:
    quint16 m_cells[10][10];
};

// Hits of a set (NumbersText) among a draw's numbers (NumbersText).
int CountHits(const QByteArray &set, const QByteArray &drawn);
