#pragma once

#include "store/DataStore.h"

#include <QDateTime>
#include <QList>
#include <QTime>

#include <functional>

// Which days have a draw, and all day arithmetic. Draws take place on Monday,
// Tuesday, Thursday and Friday from 18 March 1996 up to today, except on the
// no-draw dates. "Now" comes from the caller's clock.
class DrawDays {
public:
    using NowFn = std::function<QDateTime()>;

    DrawDays(const NoDrawDates &noDraw, NowFn now) : m_noDraw(noDraw), m_now(std::move(now)) {}

    static QTime resultDueTime() { return QTime(19, 45, 0); }
    static bool isDrawWeekday(const QDate &day);

    QDateTime now() const { return m_now(); }
    QDate today() const { return m_now().date(); }

    bool isDrawDay(const QDate &day) const;
    // The same with today given, for many days judged at one moment: asking
    // the clock costs more than the rest of the rule.
    bool isDrawDayAsOf(const QDate &day, const QDate &today) const { return isDrawDay(day, today); }
    QDate latestDrawDay() const;
    QDate lastDrawBeforeToday() const;
    QDate previousDrawDay(const QDate &day) const;
    QDate nextDrawDay(const QDate &day) const;
    QDate stepDrawsBack(const QDate &day, int count) const;
    QDate stepDrawsForward(const QDate &day, int count) const;
    // Draw days whose result is due but not stored, newest first.
    QList<QDate> missingResultDays(const ResultList &results) const;

private:
    bool isDrawDay(const QDate &day, const QDate &today) const;
    // Back from the day to the first draw day at or before it; firstDrawDay when none is.
    QDate drawDayAtOrBefore(QDate day, const QDate &today) const;

    const NoDrawDates &m_noDraw;
    NowFn m_now;
};
