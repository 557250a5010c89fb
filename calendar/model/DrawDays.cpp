#include "calendar/model/DrawDays.h"

#include <algorithm>
#include <vector>

bool DrawDays::isDrawWeekday(const QDate &day)
{
    const int w = day.dayOfWeek();
    return w == 1 || w == 2 || w == 4 || w == 5;
}

bool DrawDays::isDrawDay(const QDate &day, const QDate &today) const
{
    return day.isValid() && isDrawWeekday(day) && day >= firstDrawDay() && day <= today
           && !m_noDraw.contains(day);
}

bool DrawDays::isDrawDay(const QDate &day) const
{
    return isDrawDay(day, today());
}

QDate DrawDays::drawDayAtOrBefore(QDate day, const QDate &today) const
{
    while (day > firstDrawDay() && !isDrawDay(day, today))
        day = day.addDays(-1);
    return day < firstDrawDay() ? firstDrawDay() : day;
}

QDate DrawDays::latestDrawDay() const
{
    const QDate t = today();
    return drawDayAtOrBefore(t, t);
}

QDate DrawDays::lastDrawBeforeToday() const
{
    const QDate t = today();
    return drawDayAtOrBefore(t.addDays(-1), t);
}

QDate DrawDays::previousDrawDay(const QDate &day) const
{
    if (day <= firstDrawDay())
        return day;
    return drawDayAtOrBefore(day.addDays(-1), today());
}

QDate DrawDays::nextDrawDay(const QDate &day) const
{
    const QDate t = today();
    if (day >= t)
        return day;
    QDate d = day.addDays(1);
    while (d <= t && !isDrawDay(d, t))
        d = d.addDays(1);
    return d > t ? t : d;
}

QDate DrawDays::stepDrawsBack(const QDate &day, int count) const
{
    const QDate t = today();
    QDate d = day;
    while (d > firstDrawDay() && !isDrawDay(d, t))
        d = d.addDays(-1);
    const QDate dayBefore = firstDrawDay().addDays(-1);
    while (count > 0 && d > dayBefore) {
        d = d.addDays(-1);
        if (isDrawDay(d, t))
            --count;
    }
    return d <= dayBefore ? firstDrawDay() : d;
}

QDate DrawDays::stepDrawsForward(const QDate &day, int count) const
{
    const QDate t = today();
    QDate d = day;
    while (d <= t && !isDrawDay(d, t))
        d = d.addDays(1);
    // A day "earlier than now" is any day up to today: stepping on from today
    // passes today, and the result falls back to the latest draw day.
    while (count > 0 && d <= t) {
        d = d.addDays(1);
        if (isDrawDay(d, t))
            --count;
    }
    return d > t || !isDrawDay(d, t) ? latestDrawDay() : d;
}

QList<QDate> DrawDays::missingResultDays(const ResultList &results) const
{
    const QDateTime n = now();
    const QDate t = n.date();
    QDate d = t;
    if (n.time() < resultDueTime() && isDrawDay(t, t))
        d = t.addDays(-1);
    QList<QDate> missing;
    if (!results.inDateOrder()) {
        for (; d >= firstDrawDay(); d = d.addDays(-1))
            if (isDrawDay(d, t) && results.findByDate(d) < 0)
                missing.append(d);
        return missing;
    }
    // The results of a load ascend by day: the days and the results are
    // walked back together, one step each, where a lookup per day cost more
    // than the rest of the start at a long history.
    // The no-draw days too, in their own order.
    std::vector<qint64> voided;
    voided.reserve(size_t(m_noDraw.count()));
    for (const QDate &v : m_noDraw.items())
        voided.push_back(v.toJulianDay());
    std::sort(voided.begin(), voided.end());
    const QList<DrawResult> &stored = results.items();
    qsizetype next = stored.size() - 1; // the latest result not after the day
    auto nextVoided = voided.crbegin(); // the latest no-draw day not after it
    const qint64 first = firstDrawDay().toJulianDay();
    int weekday = d.dayOfWeek();
    for (qint64 jd = d.toJulianDay(); jd >= first; --jd, weekday = weekday == 1 ? 7 : weekday - 1) {
        if (weekday == 3 || weekday >= 6)
            continue;
        while (nextVoided != voided.crend() && *nextVoided > jd)
            ++nextVoided;
        if (nextVoided != voided.crend() && *nextVoided == jd)
            continue;
        while (next >= 0 && stored[next].date.toJulianDay() > jd)
            --next;
        if (next < 0 || stored[next].date.toJulianDay() != jd)
            missing.append(QDate::fromJulianDay(jd));
    }
    return missing;
}
