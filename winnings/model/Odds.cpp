#include "winnings/model/Odds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Row = std::array<std::uint64_t, Odds::DrawnNumbers + 1>;
using Triangle = std::array<Row, Odds::BoardNumbers + 1>;

// Pascal's triangle up to C(80, 20): sums only, so nothing on the way
// overflows (a product formula would pass 2^64 before its last division).
constexpr Triangle pascal()
{
    Triangle t{};
    for (int n = 0; n <= Odds::BoardNumbers; ++n) {
        t[n][0] = 1;
        for (int k = 1; k <= Odds::DrawnNumbers && k <= n; ++k)
            t[n][k] = t[n - 1][k - 1] + (k <= n - 1 ? t[n - 1][k] : 0);
    }
    return t;
}

constexpr Triangle Binomials = pascal();

} // namespace

namespace Odds {

std::uint64_t binomial(int n, int k)
{
    if (n < 0 || n > BoardNumbers || k < 0 || k > DrawnNumbers || k > n)
        return 0;
    return Binomials[std::size_t(n)][std::size_t(k)];
}

std::uint64_t allDraws()
{
    return binomial(BoardNumbers, DrawnNumbers);
}

std::uint64_t drawsWithHits(int played, int hits)
{
    if (played < 0 || played > DrawnNumbers || hits < 0 || hits > played)
        return 0;
    return binomial(played, hits) * binomial(BoardNumbers - played, DrawnNumbers - hits);
}

} // namespace Odds

double SetOdds::prizeChance() const
{
    return double(prizeDraws) / double(Odds::allDraws());
}

double SetOdds::expectedReturn() const
{
    return double(returnedStakes) / double(Odds::allDraws());
}

SetOdds oddsFor(int played, const PrizeTable &prizes)
{
    SetOdds odds;
    odds.played = played;
    if (played < 1 || played > 10)
        return odds;
    const double all = double(Odds::allDraws());
    for (int hits = played; hits >= 0; --hits) {
        HitChance row;
        row.hits = hits;
        row.draws = Odds::drawsWithHits(played, hits);
        row.probability = double(row.draws) / all;
        row.prize = prizes.prizeFor(played, hits);
        if (row.prize > 0) {
            odds.prizeDraws += row.draws;
            // At most about half of all the draws in stakes: far below 2^64.
            odds.returnedStakes += row.draws * std::uint64_t(row.prize);
        }
        odds.rows.append(row);
    }
    return odds;
}

QString decimalText(double value, int decimals)
{
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounded half to even, as every figure the program shows.
    const auto scaled = std::uint64_t(std::nearbyint(std::fabs(value) * double(scale)));
    QString text = value < 0 && scaled > 0 ? QStringLiteral("-") : QString();
    text += groupedDigits(scaled / scale);
    if (decimals > 0)
        text += QLatin1Char(',') + QString::number(scaled % scale).rightJustified(decimals, QLatin1Char('0'));
    return text;
}

QString oneInText(std::uint64_t favourable, std::uint64_t all)
{
    if (favourable == 0)
        return QString();
    const double x = double(all) / double(favourable);
    return QStringLiteral("1 : ") + decimalText(x, x >= 10 ? 0 : 1);
}

QString percentText(double probability)
{
    const double percent = probability * 100;
    int decimals = 2;
    if (percent > 0 && percent < 1)
        decimals = std::max(2, 2 - int(std::floor(std::log10(percent))));
    return decimalText(percent, decimals) + QLatin1Char('%');
}
