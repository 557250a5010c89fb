#include "winnings/model/Prizes.h"

#include "store/Records.h"

#include <cstring>

PrizeTable::PrizeTable()
{
    std::memset(m_cells, 0, sizeof m_cells);
    struct Cell {
        int played, hits;
        quint16 prize;
    };
    static const Cell cells[] = {
        {1, 1, 2},    {2, 2, 8},   {3, 2, 1},  {3, 3, 26},  {4, 2, 1},    {4, 3, 4},
        {4, 4, 40},   {5, 3, 2},   {5, 4, 10}, {5, 5, 330}, {6, 3, 1},    {6, 4, 4},
        {6, 5, 60},   {6, 6, 600}, {7, 3, 1},  {7, 4, 2},   {7, 5, 10},   {7, 6, 100},
        {7, 7, 2500}, {8, 4, 2},   {8, 5, 10}, {8, 6, 30},  {8, 7, 300},  {8, 8, 10000},
        {9, 4, 1},    {9, 5, 4},   {9, 6, 20}, {9, 7, 150}, {9, 8, 1000}, {9, 9, 24000},
        {10, 4, 1},   {10, 5, 2},  {10, 6, 6}, {10, 7, 70}, {10, 8, 260}, {10, 9, 5000},
    };
    for (const Cell &c : cells)
        m_cells[c.played - 1][c.hits - 1] = c.prize;
}

std::int32_t PrizeTable::prizeFor(int played, int hits) const
{
    if (played < 1 || played > 10 || hits < 1 || hits > played)
        return 0;
    if (played == 10 && hits == 10)
        return 100000;
    return m_cells[played - 1][hits - 1];
}

QString PrizeTable::prizeText(int played, int hits) const
{
    const std::int32_t p = prizeFor(played, hits);
    return p > 0 ? multipleText(p) : QString();
}

QString groupedDigits(quint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

QString multipleText(qint64 value)
{
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    return (value < 0 ? QStringLiteral("−") : QString()) + groupedDigits(magnitude) + QLatin1Char('x');
}

int countHits(const QByteArray &set, const QByteArray &drawn)
{
    bool in[81] = {};
    for (char c : drawn) {
        const int n = int(uchar(c)) - 32;
        if (n >= 1 && n <= 80)
            in[n] = true;
    }
    int hits = 0;
    bool counted[81] = {};
    for (char c : set) {
        const int n = int(uchar(c)) - 32;
        if (n >= 1 && n <= 80 && in[n] && !counted[n]) {
            counted[n] = true;
            ++hits;
        }
    }
    return hits;
}
