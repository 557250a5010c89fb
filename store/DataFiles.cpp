#include "store/DataFiles.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <utility>

namespace DataFiles {

namespace {

// Scrambling constants of wyniki.lsz. They must never change: every stored
// file depends on them.
const QDate ScrambleBase(1990, 6, 1);
constexpr quint32 ScrambleFactor = 40503u;
constexpr quint32 ScrambleOffset = 91u;
constexpr quint32 ScrambleRange = 256u;
constexpr quint32 ScrambleMultiplier = 1664525u;

// Day numbers outside this range are no dates a user could have stored.
constexpr double MinDayNumber = -657434.0; // 1 January 100
constexpr double MaxDayNumber = 2958465.0; // 31 December 9999

void putDouble(QByteArray &out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToLittleEndian(bits, buf);
    out.append(buf, 8);
}

double getDouble(const char *p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A stored day number: finite, whole and within the calendar.
bool toDay(double value, QDate &day)
{
    if (!std::isfinite(value) || value != std::floor(value) || value < MinDayNumber
        || value > MaxDayNumber)
        return false;
    day = DayFromNumber(qint64(value));
    return day.isValid();
}

} // namespace

// The state after k+1 steps of the generator is Step[k] * start + Sum[k]
// (mod 2^32): the 20 values of a record are then independent of each other
// and computed side by side. The files are read and written whole at every
// start and close.
struct KeyTables {
    quint32 step[20];
    quint32 sum[20];
    constexpr KeyTables() : step(), sum()
    {
        quint32 a = 1u, c = 0u;
        for (int i = 0; i < 20; ++i) {
            a *= ScrambleMultiplier;
            c = c * ScrambleMultiplier + 1u;
            step[i] = a;
            sum[i] = c;
        }
    }
};
constexpr KeyTables Keys;

static void fillKeystream(const QDate &date, int position, int (&values)[20])
{
    const qint64 days = ScrambleBase.daysTo(date);
    const quint32 start = quint32(days) * (ScrambleFactor * quint32(position));
    for (int i = 0; i < 20; ++i) {
        const quint32 state = Keys.step[i] * start + Keys.sum[i];
        values[i] = int((quint64(state) * ScrambleRange) >> 32);
    }
}

QList<int> keystream(const QDate &date, int position)
{
    int values[20];
    fillKeystream(date, position, values);
    return QList<int>(values, values + 20);
}

QByteArray encodeResults(const QList<DrawResult> &inFileOrder)
{
    // Sized once and written in place: no capacity check per byte.
    QByteArray out(inFileOrder.size() * ResultRecordSize, Qt::Uninitialized);
    char *p = out.data();
    int position = 0;
    for (const DrawResult &r : inFileOrder) {
        ++position;
        const double day = double(DayNumber(r.Date));
        quint64 bits;
        std::memcpy(&bits, &day, sizeof bits);
        qToLittleEndian(bits, p);
        p[8] = char(20);
        int key[20];
        fillKeystream(r.Date, position, key);
        const qsizetype count = r.Numbers.size();
        const char *numbers = r.Numbers.constData();
        for (int i = 0; i < 20; ++i) {
            const quint32 c = i < count ? uchar(numbers[i]) : 0u;
            p[9 + i] = char((c + ScrambleOffset + quint32(key[i])) & 0xFFu);
        }
        p += ResultRecordSize;
    }
    return out;
}

bool decodeResults(const QByteArray &bytes, QList<DrawResult> &out)
{
    out.clear();
    const int whole = int(bytes.size() / ResultRecordSize);
    out.reserve(whole);
    const char *p = bytes.constData();
    for (int k = 1; k <= whole; ++k, p += ResultRecordSize) {
        DrawResult r;
        if (!toDay(getDouble(p), r.Date) || r.Date < FirstDrawDay() || uchar(p[8]) != 20)
            return false;
        int key[20];
        fillKeystream(r.Date, k, key);
        r.Numbers.resize(20);
        char *numbers = r.Numbers.data();
        for (int i = 0; i < 20; ++i)
            numbers[i] = char((quint32(uchar(p[9 + i])) - quint32(key[i]) - ScrambleOffset) & 0xFFu);
        if (!NumbersText::isValid(r.Numbers, 20, 20))
            return false;
        out.append(std::move(r));
    }
    return bytes.size() % ResultRecordSize == 0;
}

QByteArray toWindows1250(const QString &text)
{
    QStringEncoder enc("windows-1250");
    return enc.encode(text);
}

QString fromWindows1250(const QByteArray &bytes)
{
    QStringDecoder dec("windows-1250");
    return dec.decode(bytes);
}

bool fitsWindows1250(const QString &text)
{
    QStringEncoder enc("windows-1250", QStringConverter::Flag::Stateless);
    const QByteArray bytes = enc.encode(text);
    return !enc.hasError() && fromWindows1250(bytes) == text;
}

QByteArray encodeSets(const QList<NumberSet> &sets)
{
    QByteArray out;
    out.reserve(sets.size() * SetRecordSize);
    // One converter for the whole file, as fresh for every name as a new one.
    QStringEncoder enc("windows-1250");
    for (const NumberSet &s : sets) {
        char rec[SetRecordSize] = {};
        enc.resetState();
        const QByteArray name = QByteArray(enc.encode(s.Name)).left(MaxNameLength);
        rec[0] = char(name.size());
        std::memcpy(rec + 1, name.constData(), size_t(name.size()));
        const qsizetype count = qMin<qsizetype>(s.Numbers.size(), 10);
        rec[21] = char(count);
        std::memcpy(rec + 22, s.Numbers.constData(), size_t(count));
        out.append(rec, SetRecordSize);
    }
    return out;
}

bool decodeSets(const QByteArray &bytes, QList<NumberSet> &out)
{
    out.clear();
    const int whole = int(bytes.size() / SetRecordSize);
    out.reserve(whole);
    const char *p = bytes.constData();
    QStringDecoder dec("windows-1250"); // one converter for the whole file
    for (int k = 0; k < whole; ++k, p += SetRecordSize) {
        const int nameLen = uchar(p[0]);
        const int count = uchar(p[21]);
        if (nameLen > MaxNameLength || count < 1 || count > 10)
            return false;
        NumberSet s;
        dec.resetState();
        s.Name = dec.decode(QByteArrayView(p + 1, nameLen));
        s.Numbers = QByteArray(p + 22, count);
        if (!NumbersText::isValid(s.Numbers, 1, 10))
            return false;
        out.append(std::move(s));
    }
    return bytes.size() % SetRecordSize == 0;
}

QByteArray encodeNoDrawDates(const QList<QDate> &days)
{
    QByteArray out;
    out.reserve(days.size() * NoDrawRecordSize);
    for (const QDate &d : days)
        putDouble(out, double(DayNumber(d)));
    return out;
}

bool decodeNoDrawDates(const QByteArray &bytes, QList<QDate> &out)
{
    out.clear();
    const int whole = int(bytes.size() / NoDrawRecordSize);
    out.reserve(whole);
    const char *p = bytes.constData();
    for (int k = 0; k < whole; ++k, p += NoDrawRecordSize) {
        QDate d;
        if (!toDay(getDouble(p), d))
            return false;
        out.append(d);
    }
    return bytes.size() % NoDrawRecordSize == 0;
}

} // namespace DataFiles
