#pragma once

#include "winnings/model/Prizes.h"

#include <QList>
#include <QString>

#include <cstdint>

// The chances of the game, counted exactly: of the C(80,20) draws there can
// be, how many give a set of `played` numbers exactly `hits` hits, and what
// the prize table pays back on average. Every count fits in 64 bits (C(80,20)
// is below 2^62); only the final division is done in double.
namespace Odds {

constexpr int BoardNumbers = 80;
constexpr int DrawnNumbers = 20;

// C(n, k), exact, for 0 <= n <= 80 and 0 <= k <= 20; 0 outside that.
std::uint64_t binomial(int n, int k);
// Every draw there can be: C(80, 20).
std::uint64_t allDraws();
// The draws in which a set of `played` numbers (1..10) has exactly `hits` of
// them drawn: C(played, hits) · C(80 − played, 20 − hits).
std::uint64_t drawsWithHits(int played, int hits);

} // namespace Odds

// One hit count of a set size: its draws, its probability, its prize.
struct HitChance {
    int hits = 0;
    std::uint64_t draws = 0;
    double probability = 0;
    std::int32_t prize = 0;
};

// The odds of a set of `played` numbers.
struct SetOdds {
    int played = 0;
    QList<HitChance> rows;            // hits from `played` down to 0
    std::uint64_t prizeDraws = 0;     // draws in which the set wins a prize
    std::uint64_t returnedStakes = 0; // Σ draws(k) · prize(k): the stakes paid back over all draws

    // The chance of any prize.
    double prizeChance() const;
    // The stakes paid back per stake on average: Σ P(k) · prize(k).
    double expectedReturn() const;
};

// The odds of a set of `played` numbers (1..10) under `prizes`.
SetOdds oddsFor(int played, const PrizeTable &prizes);

// `value` with `decimals` decimals after a comma, the whole part grouped by
// thousands with blanks: "4,0", "1 550", "0,0000112".
QString decimalText(double value, int decimals);
// "1 : X" for a chance of `favourable` in `all`: X whole from 10 on, with one
// decimal below ("1 : 4,0", "1 : 8 911 711"). Empty for no chance at all.
QString oneInText(std::uint64_t favourable, std::uint64_t all);
// A probability as a percentage with three significant digits, and at least
// two decimals: "25,00%", "0,161%", "0,0000112%".
QString percentText(double probability);
