#include "generator/model/Classes.h"

#include <algorithm>
#include <cmath>

namespace Classes {

int classOf(int t, int min, int max)
{
    if (t == 0)
        return 5;
    const int span = max - min;
    if (4 * t < 4 * min + span)
        return 4;
    if (4 * t < 4 * min + 2 * span)
        return 3;
    if (4 * t < 4 * min + 3 * span)
        return 2;
    return 1;
}

FrequencyClasses computeClasses(const std::array<quint16, 81> &timesDrawn)
{
    const auto [lo, hi] = std::minmax_element(timesDrawn.begin() + 1, timesDrawn.end());
    const int min = *lo, max = *hi;
    FrequencyClasses c;
    for (int x = 1; x <= 80; ++x) {
        const int k = classOf(timesDrawn[x], min, max);
        c.numberClass[x] = quint8(k);
        ++c.classSize[k];
        c.members[k].append(x);
    }
    return c;
}

QString membersText(const QList<int> &members)
{
    QString text;
    for (int x : members)
        text += QString::number(x) + QLatin1Char(' ');
    return text;
}

int barWidth(int classSize)
{
    // size / 16 * 40 is a multiple of a half, exact in floating point.
    const double w = classSize / 16.0 * 40.0;
    const double f = std::floor(w);
    if (w - f > 0.5)
        return int(f) + 1;
    if (w - f < 0.5)
        return int(f);
    return int(f) % 2 == 0 ? int(f) : int(f) + 1;
}

std::array<int, 6> barLefts(const FrequencyClasses &c, int firstLeft)
{
    std::array<int, 6> lefts{};
    int left = firstLeft;
    for (int k = 1; k <= ClassCount; ++k) {
        lefts[k] = left;
        left += barWidth(c.classSize[k]);
    }
    return lefts;
}

bool checkBoxEnabled(const FrequencyClasses &c, int box)
{
    if (box >= 1 && box <= 3)
        return c.classSize[box] > 0;
    if (box == 4)
        return c.classSize[4] > 0 || c.classSize[5] > 0;
    return false;
}

int chosenCount(const FrequencyClasses &c, const std::array<bool, 5> &checked)
{
    int sum = 0;
    for (int k = 1; k <= 4; ++k)
        if (checked[k])
            sum += c.classSize[k];
    return sum;
}

bool drawEnabled(int numbersToDraw, const FrequencyClasses &c, const std::array<bool, 5> &checked)
{
    return numbersToDraw <= chosenCount(c, checked);
}

Pool fullPool()
{
    Pool p{};
    std::fill(p.begin() + 1, p.end(), true);
    return p;
}

Pool poolOf(const FrequencyClasses &c, const std::array<bool, 5> &checked)
{
    Pool p{};
    for (int k = 1; k <= 4; ++k)
        if (checked[k])
            for (int x : c.members[k])
                p[x] = true;
    return p;
}

int poolSize(const Pool &pool)
{
    return int(std::count(pool.begin() + 1, pool.end(), true));
}

std::mt19937 seededGenerator(quint64 clockTicks)
{
    std::seed_seq seq{quint32(clockTicks), quint32(clockTicks >> 32)};
    return std::mt19937(seq);
}

QList<int> drawNumbers(const Pool &pool, int count, std::mt19937 &gen)
{
    // A pool smaller than the count would make the rejection loop endless.
    count = std::clamp(count, 0, poolSize(pool));
    std::uniform_int_distribution<int> number(1, 80);
    std::array<bool, 81> taken{};
    QList<int> drawn;
    while (drawn.size() < count) {
        const int x = number(gen);
        if (taken[x] || !pool[x])
            continue;
        taken[x] = true;
        drawn.append(x);
    }
    return drawn;
}

} // namespace Classes
