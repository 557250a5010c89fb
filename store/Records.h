#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

// The first day the lottery drew; no earlier day has a draw or a stored result.
// (Made once: every record read and every day walked compares with it.)
inline QDate firstDrawDay()
{
    static const QDate day(1996, 3, 18);
    return day;
}

// Days are stored as days since 30 December 1899 (18 March 1996 is 35142).
inline QDate dayBase()
{
    static const QDate day(1899, 12, 30);
    return day;
}
inline qint64 dayNumber(const QDate &d)
{
    return dayBase().daysTo(d);
}
inline QDate dayFromNumber(qint64 n)
{
    return dayBase().addDays(n);
}

// A set of numbers as text: one character per number, its code the number
// plus 32, ascending ("!" is 1, "p" is 80).
namespace NumbersText {
QByteArray fromNumbers(QList<int> numbers); // sorts, drops duplicates and numbers outside 1..80
QList<int> toNumbers(QByteArrayView text);
// Well formed: minCount..maxCount numbers, each 1..80, strictly ascending.
bool isValid(QByteArrayView text, int minCount, int maxCount);
bool contains(QByteArrayView text, int number);
} // namespace NumbersText

// NumbersText held inside its record: the results and the sets are loaded
// whole at every start, and a heap block per record cost far more than
// decoding it. Holds up to Capacity characters; a longer text keeps its first
// Capacity, as the files do. Reads as a QByteArrayView wherever one is taken
// (it has data() and size()), and is made from one or from a QByteArray.
template<int Capacity>
class InlineNumbers {
public:
    static_assert(Capacity > 0 && Capacity < 256);

    InlineNumbers() = default;
    InlineNumbers(QByteArrayView text) { assign(text); }
    InlineNumbers(const QByteArray &text) { assign(QByteArrayView(text)); }
    InlineNumbers(const char *text) { assign(QByteArrayView(text)); }

    static constexpr qsizetype capacity() { return Capacity; }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const char *constData() const { return m_text; }
    const char *data() const { return m_text; }
    char *data() { return m_text; }
    const char *begin() const { return m_text; }
    const char *end() const { return m_text + m_size; }
    char at(qsizetype i) const { return m_text[i]; }
    char operator[](qsizetype i) const { return m_text[i]; }

    // The characters added by a larger size are those in data() already.
    void resize(qsizetype size) { m_size = quint8(size < 0 ? 0 : size > Capacity ? Capacity : size); }
    void append(char c)
    {
        if (m_size < Capacity)
            m_text[m_size++] = c;
    }
    QByteArrayView view() const { return QByteArrayView(m_text, m_size); }
    QByteArray toByteArray() const { return QByteArray(m_text, m_size); }

    friend bool operator==(const InlineNumbers &a, const InlineNumbers &b) { return a.view() == b.view(); }
    friend bool operator!=(const InlineNumbers &a, const InlineNumbers &b) { return !(a == b); }
    friend bool operator==(const InlineNumbers &a, QByteArrayView b) { return a.view() == b; }
    friend bool operator!=(const InlineNumbers &a, QByteArrayView b) { return !(a == b); }
    friend bool operator==(QByteArrayView a, const InlineNumbers &b) { return a == b.view(); }
    friend bool operator!=(QByteArrayView a, const InlineNumbers &b) { return !(a == b); }
    // A QByteArray converts both ways: these pick the comparison of texts.
    friend bool operator==(const InlineNumbers &a, const QByteArray &b)
    {
        return a.view() == QByteArrayView(b);
    }
    friend bool operator!=(const InlineNumbers &a, const QByteArray &b) { return !(a == b); }
    friend bool operator==(const QByteArray &a, const InlineNumbers &b) { return b == a; }
    friend bool operator!=(const QByteArray &a, const InlineNumbers &b) { return !(b == a); }

private:
    void assign(QByteArrayView text)
    {
        m_size = quint8(qMin<qsizetype>(text.size(), Capacity));
        for (qsizetype i = 0; i < m_size; ++i)
            m_text[i] = text[i];
    }

    char m_text[Capacity] = {};
    quint8 m_size = 0;
};

using DrawNumbers = InlineNumbers<20>; // a draw: exactly 20 once stored
using SetNumbers = InlineNumbers<10>;  // an own set: 1 to 10

struct DrawResult {
    QDate date;
    DrawNumbers numbers; // NumbersText of exactly 20 numbers
};

struct NumberSet {
    QString name;       // 0..20 characters that Windows-1250 can hold
    SetNumbers numbers; // NumbersText of 1..10 numbers
};
