// Which days have a draw, the steps between draw days and the missing results.

#include "ModelSupport.h"
#include "calendar/model/DrawDays.h"
#include "store/DataStore.h"

#include <QtTest>

using namespace ts;

namespace {
// 22 December 2026 is a Tuesday.
const QDate Tue(2026, 12, 22), Wed(2026, 12, 23), Thu(2026, 12, 24), Fri(2026, 12, 25);
} // namespace

class DrawDaysTest : public QObject {
    Q_OBJECT

    struct Fixture {
        DataStore store;
        QDateTime now;
        DrawDays days{store.noDraw, [this] { return now; }};
        explicit Fixture(QDateTime n, QList<QDate> voided = {}) : now(std::move(n))
        {
            store.noDraw.setLoaded(voided);
        }
    };

private slots:
    void isDrawDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("draw");
        QTest::newRow("first draw day") << Tue << firstDrawDay() << true;
        QTest::newRow("day before first") << Tue << QDate(1996, 3, 17) << false;
        QTest::newRow("a Friday in 1996") << Tue << QDate(1996, 3, 22) << true;
        QTest::newRow("Wednesday") << Thu << Wed << false;
        QTest::newRow("Saturday") << Tue << QDate(2026, 12, 19) << false;
        QTest::newRow("Sunday") << Tue << QDate(2026, 12, 20) << false;
        QTest::newRow("today") << Tue << Tue << true;
        QTest::newRow("tomorrow's draw weekday") << Wed << Thu << false;
        QTest::newRow("voided Tuesday") << Fri << QDate(2026, 12, 15) << false;
    }
    void isDrawDay()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, day);
        QFETCH(bool, draw);
        Fixture f(QDateTime(today, QTime(8, 0)), {QDate(2026, 12, 15)});
        QCOMPARE(f.days.isDrawDay(day), draw);
    }

    void steps_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("expected");
        const QDate mon(2026, 12, 21);
        QTest::newRow("previous of first draw day") << Tue << "prev" << firstDrawDay() << 0 << firstDrawDay();
        QTest::newRow("previous of Thursday") << Fri << "prev" << Thu << 0 << Tue;
        QTest::newRow("previous skips a voided day")
            << Fri << "prev" << QDate(2026, 12, 17) << 0 << QDate(2026, 12, 14);
        QTest::newRow("next of Tuesday on Wednesday is today") << Wed << "next" << Tue << 0 << Wed;
        QTest::newRow("next of today is today") << Tue << "next" << Tue << 0 << Tue;
        QTest::newRow("next of Friday is Monday") << Tue << "next" << QDate(2026, 12, 18) << 0 << mon;
        QTest::newRow("back 1 from Wednesday") << Thu << "back" << Wed << 1 << mon;
        QTest::newRow("back 5 from 20 March 1996")
            << Tue << "back" << QDate(1996, 3, 20) << 5 << firstDrawDay();
        QTest::newRow("back 0 from Sunday")
            << Tue << "back" << QDate(2026, 12, 20) << 0 << QDate(2026, 12, 18);
        QTest::newRow("forward 999") << Wed << "fwd" << QDate(2026, 1, 5) << 999 << Tue;
        QTest::newRow("forward 1 from Saturday") << Wed << "fwd" << QDate(2026, 12, 19) << 1 << Tue;
        QTest::newRow("forward 0 from Saturday") << Wed << "fwd" << QDate(2026, 12, 19) << 0 << mon;
        QTest::newRow("forward from after today") << Wed << "fwd" << Fri << 2 << Tue;
        QTest::newRow("latest on Wednesday") << Wed << "latest" << QDate() << 0 << Tue;
        QTest::newRow("latest on Tuesday") << Tue << "latest" << QDate() << 0 << Tue;
        QTest::newRow("last before today on Tuesday") << Tue << "lastBefore" << QDate() << 0 << mon;
        QTest::newRow("last before today on first day")
            << firstDrawDay() << "lastBefore" << QDate() << 0 << firstDrawDay();
    }
    void steps()
    {
        QFETCH(QDate, today);
        QFETCH(QString, op);
        QFETCH(QDate, from);
        QFETCH(int, count);
        QFETCH(QDate, expected);
        Fixture f(QDateTime(today, QTime(12, 0)), {QDate(2026, 12, 15)});
        QDate got;
        if (op == "prev")
            got = f.days.previousDrawDay(from);
        else if (op == "next")
            got = f.days.nextDrawDay(from);
        else if (op == "back")
            got = f.days.stepDrawsBack(from, count);
        else if (op == "fwd")
            got = f.days.stepDrawsForward(from, count);
        else if (op == "latest")
            got = f.days.latestDrawDay();
        else
            got = f.days.lastDrawBeforeToday();
        QCOMPARE(got, expected);
    }

    void backwardSearchesStopAtTheFirstDrawDay()
    {
        QList<QDate> voided;
        for (QDate d = firstDrawDay(); d <= QDate(1996, 4, 30); d = d.addDays(1))
            voided.append(d);
        Fixture f(QDateTime(QDate(1996, 4, 30), QTime(12, 0)), voided);
        QCOMPARE(f.days.latestDrawDay(), firstDrawDay());
        QCOMPARE(f.days.previousDrawDay(QDate(1996, 4, 10)), firstDrawDay());
        QCOMPARE(f.days.stepDrawsBack(QDate(1996, 4, 10), 3), firstDrawDay());
    }

    void missingResultsStartAfterTheResultIsDue_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Friday 19:44:59")
            << QDateTime(QDate(2026, 12, 18), QTime(19, 44, 59)) << QDate(2026, 12, 17);
        QTest::newRow("Friday 19:45:00")
            << QDateTime(QDate(2026, 12, 18), QTime(19, 45, 0)) << QDate(2026, 12, 18);
        QTest::newRow("Wednesday evening") << QDateTime(Wed, QTime(23, 0)) << Tue;
    }
    void missingResultsStartAfterTheResultIsDue()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, first);
        Fixture f(now);
        const QList<QDate> missing = f.days.missingResultDays(f.store.results);
        QCOMPARE(missing.first(), first);
        QCOMPARE(missing.last(), firstDrawDay());
        for (int i = 1; i < missing.size(); ++i)
            QVERIFY(missing[i] < missing[i - 1]);
    }

    void missingResultsLeaveOutStoredAndVoidedDays()
    {
        Fixture f(QDateTime(QDate(1996, 3, 26), QTime(20, 0)), {QDate(1996, 3, 21)});
        f.store.results.append(result(QDate(1996, 3, 19), twenty()));
        QCOMPARE(f.days.missingResultDays(f.store.results),
                 (QList<QDate>{QDate(1996, 3, 26), QDate(1996, 3, 25), QDate(1996, 3, 22), firstDrawDay()}));
    }

    // Stored days in the order given, read from a file or entered one by one,
    // against the draw days up to Tuesday 2 April 1996 (21 and 28 March voided).
    void missingResultsFollowTheStoredDaysInAnyOrder_data()
    {
        QTest::addColumn<QList<QDate>>("stored");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QList<QDate>>("missing");
        const auto day = [](int month, int d) { return QDate(1996, month, d); };
        const QList<QDate> all = {day(4, 2),  day(4, 1),  day(3, 29), day(3, 26),
                                  day(3, 25), day(3, 22), day(3, 19), day(3, 18)};
        const auto allBut = [&all](const QList<QDate> &stored) {
            QList<QDate> rest;
            for (const QDate &d : all)
                if (!stored.contains(d))
                    rest.append(d);
            return rest;
        };
        const QList<QDate> ends = {day(3, 18), day(3, 22), day(4, 2)};
        const QList<QDate> twice = {day(3, 19), day(3, 25), day(3, 25), day(3, 26)};
        const QList<QDate> outside = {day(3, 11), day(3, 19), day(4, 5)};
        const QList<QDate> noDrawDays = {day(3, 20), day(3, 21), day(3, 23), day(3, 27), day(3, 28)};
        const QList<QDate> shuffled = {day(4, 2), day(3, 18), day(3, 26), day(3, 19), day(4, 1)};
        QTest::newRow("none stored") << QList<QDate>() << true << all;
        QTest::newRow("the first and the last day") << ends << true << allBut(ends);
        QTest::newRow("a day stored twice") << twice << true << allBut(twice);
        QTest::newRow("before the first draw and after today") << outside << true << allBut(outside);
        QTest::newRow("days without a draw") << noDrawDays << true << all;
        QTest::newRow("loaded out of the order of days") << shuffled << true << allBut(shuffled);
        QTest::newRow("entered out of the order of days") << shuffled << false << allBut(shuffled);
        QTest::newRow("entered in the order of days") << ends << false << allBut(ends);
    }
    void missingResultsFollowTheStoredDaysInAnyOrder()
    {
        QFETCH(QList<QDate>, stored);
        QFETCH(bool, loaded);
        QFETCH(QList<QDate>, missing);
        Fixture f(QDateTime(QDate(1996, 4, 2), QTime(20, 0)), {QDate(1996, 3, 28), QDate(1996, 3, 21)});
        QList<DrawResult> records;
        for (const QDate &d : stored)
            records.append(result(d, twenty()));
        if (loaded) {
            f.store.results.setLoaded(records);
        } else {
            for (const DrawResult &r : std::as_const(records))
                f.store.results.append(r);
        }
        QCOMPARE(f.days.missingResultDays(f.store.results), missing);
    }
};

QTEST_GUILESS_MAIN(DrawDaysTest)
#include "test_drawdays.moc"
