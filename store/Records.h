#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The first day the lottery drew; no earlier day has a draw or a stored result.
// (Made once: every record read and every day walked compares with it.)
inline QDate FirstDrawDay()
{
    static const QDate day(1996, 3, 18);
    return day;
}

// Days are stored as days since 30 December 1899 (18 March 1996 is 35142).
inline QDate DayBase()
{
    static const QDate day(1899, 12, 30);
    return day;
}
inline qint64 DayNumber(const QDate &d) { return DayBase().daysTo(d); }
inline QDate DayFromNumber(qint64 n) { return DayBase().addDays(n); }

// A set of numbers as text: one character per number, its code the number
// plus 32, ascending ("!" is 1, "p" is 80).
namespace NumbersText {
QByteArray fromNumbers(QList<int> numbers); // sorts, drops duplicates and numbers outside 1..80
QList<int> toNumbers(const QByteArray &text);
// Well formed: minCount..maxCount numbers, each 1..80, strictly ascending.
bool isValid(const QByteArray &text, int minCount, int maxCount);
bool contains(const QByteArray &text, int number);
}

struct DrawResult {
    QDate Date;
    QByteArray Numbers; // NumbersText of exactly 20 numbers
};

struct NumberSet {
    QString Name;       // 0..20 characters that Windows-1250 can hold
    QByteArray Numbers; // NumbersText of 1..10 numbers
};
