#include "stats/model/FrequencyStatistics.h"

#include <boost/math/special_functions/gamma.hpp>

#include <cmath>

double uniformityChiSquare(const std::array<quint16, 81> &timesDrawn, int draws)
{
    if (draws <= 0)
        return 0;
    const double expected = draws / 4.0;
    double sum = 0;
    for (std::size_t x = 1; x <= 80; ++x) {
        const double d = timesDrawn[x] - expected;
        sum += d * d;
    }
    return 79.0 * sum / (15.0 * draws);
}

double chiSquareUpperTail(double chiSquare, int degreesOfFreedom)
{
    if (!(chiSquare > 0))
        return 1;
    return boost::math::gamma_q(degreesOfFreedom / 2.0, chiSquare / 2.0);
}

double longestGapMedian()
{
    return std::log(1.0 - std::pow(2.0, -1.0 / 80.0)) / std::log(0.75);
}

FrequencyStatistics computeFrequencyStatistics(const AnalysisState &state)
{
    FrequencyStatistics s;
    const int n = qMax(0, int(state.spanDrawCount));
    s.draws = n;
    s.expected = n / 4.0;
    s.sigma = std::sqrt(3.0 * n / 16.0);
    s.bandLow = s.expected - 2 * s.sigma;
    s.bandHigh = s.expected + 2 * s.sigma;
    s.chiSquare = uniformityChiSquare(state.timesDrawn, n);
    s.pValue = chiSquareUpperTail(s.chiSquare);
    if (n < MinDrawsToJudge)
        s.verdict = Uniformity::TooShortToJudge;
    else
        s.verdict = s.pValue < UniformitySignificance ? Uniformity::UnlikeChance : Uniformity::LikeChance;
    s.gapLine = longestGapMedian();
    for (int x = 1; x <= 80; ++x) {
        const std::size_t i = std::size_t(x);
        const double count = state.timesDrawn[i];
        if (count < s.bandLow || count > s.bandHigh)
            s.outsideBand.append(x);
        if (n > 0 && state.timesDrawn[i] == 0)
            s.neverDrawn.append(x);
        if (state.drawsSinceLast[i] > s.gapLine)
            s.beyondGapLine.append(x);
    }
    return s;
}

QString uniformityVerdictText(Uniformity verdict, double pValue)
{
    if (verdict == Uniformity::TooShortToJudge)
        return QStringLiteral(
            "Okres jest za krótki (mniej niż 20 losowań), by ocenić, czy częstości odbiegają od przypadku.");
    if (!(pValue < UniformitySignificance))
        return QStringLiteral(
            "Częstości nie odbiegają od przypadku: żadna liczba nie jest „gorąca” ani „zimna”.");
    if (pValue >= 0.01)
        return QStringLiteral("Częstości odbiegają od przypadku bardziej niż zwykle, ale "
                              "sam przypadek daje taki wynik w jednej analizie na dwadzieścia.");
    if (pValue >= 0.001)
        return QStringLiteral("Częstości odbiegają od przypadku wyraźnie: "
                              "sam przypadek daje taki wynik rzadziej niż raz na sto analiz.");
    return QStringLiteral("Częstości odbiegają od przypadku bardzo wyraźnie: "
                          "sam przypadek daje taki wynik rzadziej niż raz na tysiąc analiz.");
}
