#include "store/DataFiles.h"

#include <QHash>
#include <QIODevice>
#include <QtEndian>

#include <cmath>
// ZENTARO_PLAIN_DECODE (a CMake option) builds the plain decoding loop where
// SSE2 is there too, so that the tests run both.
#if defined(__SSE2__) && !defined(ZENTARO_PLAIN_DECODE)
#define ZENTARO_SSE2_DECODE
#include <emmintrin.h>
#endif
#include <cstring>
#include <memory>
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
    if (!std::isfinite(value) || value != std::floor(value) || value < MinDayNumber || value > MaxDayNumber)
        return false;
    day = dayFromNumber(qint64(value));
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

// The generator's start for a record: its day counted from ScrambleBase,
// times ScrambleFactor times its position in the file.
static quint32 keystreamStart(qint64 days, int position)
{
    return quint32(days) * (ScrambleFactor * quint32(position));
}

static void fillKeystream(quint32 start, int (&values)[20])
{
    for (int i = 0; i < 20; ++i) {
        const quint32 state = Keys.step[i] * start + Keys.sum[i];
        values[i] = int((quint64(state) * ScrambleRange) >> 32);
    }
}

// Decodes the 20 numbers of a result record (its bytes 9..28) with the
// keystream of `start` (days from ScrambleBase times ScrambleFactor times the
// position) into `out`. False unless they are well formed as
// NumbersText::isValid checks it: strictly ascending from 1 to 80.
static bool decodeNumbers(const char *bytes, quint32 start, char *out)
{
#if defined(ZENTARO_SSE2_DECODE)
    // Four keystream values a vector: the products of the even and of the odd
    // values, the top byte of each state, packed to bytes.
    alignas(16) static constexpr struct Lanes {
        quint32 evenStep[5][4], oddStep[5][4], evenSum[5][4], oddSum[5][4];
        constexpr Lanes() : evenStep(), oddStep(), evenSum(), oddSum()
        {
            for (int j = 0; j < 5; ++j)
                for (int h = 0; h < 2; ++h) {
                    evenStep[j][2 * h] = Keys.step[4 * j + 2 * h];
                    oddStep[j][2 * h] = Keys.step[4 * j + 2 * h + 1];
                    evenSum[j][2 * h] = Keys.sum[4 * j + 2 * h];
                    oddSum[j][2 * h] = Keys.sum[4 * j + 2 * h + 1];
                }
        }
    } lanes;
    const __m128i startv = _mm_set1_epi32(int(start));
    const __m128i lowHalves = _mm_set_epi32(0, -1, 0, -1);
    __m128i key[5];
    for (int j = 0; j < 5; ++j) {
        const __m128i even = _mm_add_epi32(
            _mm_mul_epu32(_mm_load_si128(reinterpret_cast<const __m128i *>(lanes.evenStep[j])), startv),
            _mm_load_si128(reinterpret_cast<const __m128i *>(lanes.evenSum[j])));
        const __m128i odd = _mm_add_epi32(
            _mm_mul_epu32(_mm_load_si128(reinterpret_cast<const __m128i *>(lanes.oddStep[j])), startv),
            _mm_load_si128(reinterpret_cast<const __m128i *>(lanes.oddSum[j])));
        key[j] = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(even, 24), lowHalves),
                              _mm_slli_epi64(_mm_srli_epi32(odd, 24), 32));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i key0 = _mm_packus_epi16(_mm_packs_epi32(key[0], key[1]), _mm_packs_epi32(key[2], key[3]));
    const __m128i key1 = _mm_packus_epi16(_mm_packs_epi32(key[4], zero), zero);
    int tail;
    std::memcpy(&tail, bytes + 16, 4);
    const __m128i offset = _mm_set1_epi8(char(ScrambleOffset));
    const __m128i n0 =
        _mm_sub_epi8(_mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes)), key0), offset);
    const __m128i n1 = _mm_and_si128(_mm_sub_epi8(_mm_sub_epi8(_mm_cvtsi32_si128(tail), key1), offset),
                                     _mm_cvtsi32_si128(-1));
    // 32 < n[0] < n[1] < ... < n[19] < 113 as signed bytes, in 21 pairs:
    // a byte of 128 or more is negative and breaks the chain. The lanes past
    // the last pair compare 0 with 1.
    const __m128i before0 = _mm_or_si128(_mm_slli_si128(n0, 1), _mm_cvtsi32_si128(32));
    const __m128i before1 = _mm_or_si128(_mm_srli_si128(n0, 15), _mm_slli_si128(n1, 1));
    const __m128i after1 = _mm_or_si128(n1, _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 113, 0, 0, 0, 0));
    const int ordered =
        _mm_movemask_epi8(_mm_and_si128(_mm_cmplt_epi8(before0, n0), _mm_cmplt_epi8(before1, after1)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), n0);
    tail = _mm_cvtsi128_si32(n1);
    std::memcpy(out + 16, &tail, 4);
    return ordered == 0xFFFF;
#else
    int key[20];
    fillKeystream(start, key);
    int last = 0;
    bool ordered = true;
    for (int i = 0; i < 20; ++i) {
        const uchar c = uchar(quint32(uchar(bytes[i])) - quint32(key[i]) - ScrambleOffset);
        out[i] = char(c);
        ordered &= c > last + 32 && c <= 80 + 32;
        last = c - 32;
    }
    return ordered;
#endif
}

static void fillKeystream(const QDate &date, int position, int (&values)[20])
{
    fillKeystream(keystreamStart(ScrambleBase.daysTo(date), position), values);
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
        const double day = double(dayNumber(r.date));
        quint64 bits;
        std::memcpy(&bits, &day, sizeof bits);
        qToLittleEndian(bits, p);
        p[8] = char(20);
        int key[20];
        fillKeystream(r.date, position, key);
        const qsizetype count = r.numbers.size();
        const char *numbers = r.numbers.constData();
        for (int i = 0; i < 20; ++i) {
            const quint32 c = i < count ? uchar(numbers[i]) : 0u;
            p[9 + i] = char((c + ScrambleOffset + quint32(key[i])) & 0xFFu);
        }
        p += ResultRecordSize;
    }
    return out;
}

// Appends the `count` records at `p`, the first at `position` in the file;
// false at the first one that is not well formed.
static bool appendResults(const char *p, qsizetype count, int position, QList<DrawResult> &out)
{
    // Day numbers are turned into dates and keystream days by adding, without
    // a QDate per step: a stored day is a whole number within the calendar (a
    // NaN fails every comparison). A day before the first draw is a record
    // all the same; it is dropped when the file is next written.
    const qint64 baseJulianDay = dayBase().toJulianDay();
    const qint64 scrambleBaseDay = dayNumber(ScrambleBase);
    for (qsizetype i = 0; i < count; ++i, ++position, p += ResultRecordSize) {
        const double day = getDouble(p);
        if (!(day >= MinDayNumber && day <= MaxDayNumber) || double(qint64(day)) != day || uchar(p[8]) != 20)
            return false;
        const qint64 dayNumber = qint64(day);
        const quint32 start = keystreamStart(dayNumber - scrambleBaseDay, position);
        DrawResult &r = out.emplace_back();
        if (!decodeNumbers(p + 9, start, r.numbers.data())) {
            out.removeLast();
            return false;
        }
        r.numbers.resize(20);
        r.date = QDate::fromJulianDay(baseJulianDay + dayNumber);
    }
    return true;
}

bool decodeResults(const QByteArray &bytes, QList<DrawResult> &out)
{
    out.clear();
    const qsizetype whole = bytes.size() / ResultRecordSize;
    out.reserve(whole);
    return appendResults(bytes.constData(), whole, 1, out) && bytes.size() % ResultRecordSize == 0;
}

bool decodeResults(QIODevice &in, QList<DrawResult> &out, qint64 limit)
{
    out.clear();
    if (limit > 0)
        out.reserve(qsizetype(limit / ResultRecordSize));
    constexpr qsizetype PieceRecords = 2048;
    const std::unique_ptr<char[]> piece(new char[PieceRecords * ResultRecordSize]);
    qsizetype have = 0; // bytes in the piece, less than a record after each round
    bool wellFormed = true;
    for (qint64 left = limit; left > 0;) {
        const qint64 got =
            in.read(piece.get() + have, qMin<qint64>(left, PieceRecords * ResultRecordSize - have));
        // A read that fails or ends before the limit: not the whole file.
        // The records read before it stay, as for a damaged record.
        if (got <= 0)
            return false;
        left -= got;
        have += qsizetype(got);
        const qsizetype whole = have / ResultRecordSize;
        if (wellFormed && !appendResults(piece.get(), whole, int(out.size()) + 1, out))
            wellFormed = false; // the rest is still read, to tell a read error apart
        have -= whole * ResultRecordSize;
        std::memmove(piece.get(), piece.get() + whole * ResultRecordSize, size_t(have));
    }
    return wellFormed && have == 0;
}

namespace {

// Windows-1250, bytes 0x80 to 0xFF. The five bytes the code page leaves
// undefined stand for the control characters of the same value, so that
// every byte of a name written by another tool comes back as it was.
constexpr char16_t Windows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The byte of a character, or -1 when the code page has none.
int windows1250Byte(char16_t c)
{
    if (c < 0x80)
        return c;
    static const QHash<char16_t, uchar> bytes = [] {
        QHash<char16_t, uchar> h;
        for (int i = 0; i < 128; ++i)
            h.insert(Windows1250High[i], uchar(0x80 + i));
        return h;
    }();
    const auto it = bytes.constFind(c);
    return it == bytes.cend() ? -1 : int(*it);
}

} // namespace

QByteArray toWindows1250(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = windows1250Byte(c.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString fromWindows1250(const QByteArray &bytes)
{
    return fromWindows1250(bytes.constData(), int(bytes.size()));
}

QString fromWindows1250(const char *bytes, int size)
{
    // Every byte through one table, without a test: a thousand names at each start.
    static constexpr struct Table {
        char16_t chars[256];
        constexpr Table() : chars()
        {
            for (int b = 0; b < 256; ++b)
                chars[b] = b < 0x80 ? char16_t(b) : Windows1250High[b - 0x80];
        }
    } table;
    QString out(size, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (int i = 0; i < size; ++i)
        d[i] = table.chars[uchar(bytes[i])];
    return out;
}

bool fitsWindows1250(const QString &text)
{
    for (const QChar c : text)
        if (windows1250Byte(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encodeSets(const QList<NumberSet> &sets)
{
    QByteArray out;
    out.reserve(sets.size() * SetRecordSize);
    for (const NumberSet &s : sets) {
        char rec[SetRecordSize] = {};
        const QByteArray name = toWindows1250(s.name).left(MaxNameLength);
        rec[0] = char(name.size());
        std::memcpy(rec + 1, name.constData(), size_t(name.size()));
        const qsizetype count = qMin<qsizetype>(s.numbers.size(), 10);
        rec[21] = char(count);
        std::memcpy(rec + 22, s.numbers.constData(), size_t(count));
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
    for (int k = 0; k < whole; ++k, p += SetRecordSize) {
        const int nameLen = uchar(p[0]);
        const int count = uchar(p[21]);
        if (nameLen > MaxNameLength || count < 1 || count > 10)
            return false;
        const QByteArrayView numbers(p + 22, count);
        if (!NumbersText::isValid(numbers, 1, 10))
            return false;
        NumberSet &s = out.emplace_back();
        s.name = fromWindows1250(p + 1, nameLen);
        s.numbers = numbers;
    }
    return bytes.size() % SetRecordSize == 0;
}

QByteArray encodeNoDrawDates(const QList<QDate> &days)
{
    QByteArray out;
    out.reserve(days.size() * NoDrawRecordSize);
    for (const QDate &d : days)
        putDouble(out, double(dayNumber(d)));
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
