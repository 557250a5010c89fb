#include "store/ZtrFormat.h"

#include <QHash>

#include <algorithm>

namespace ZtrFormat {

QString reasonText(Reason reason)
{
    switch (reason) {
    case Reason::LineTooLong:
        return QStringLiteral("za długi wiersz");
    case Reason::NoDate:
        return QStringLiteral("brak daty");
    case Reason::BadDate:
        return QStringLiteral("błędna data");
    case Reason::NotDrawWeekday:
        return QStringLiteral("nie jest dniem losowania");
    case Reason::BeforeFirstDraw:
        return QStringLiteral("data przed 18 marca 1996");
    case Reason::FutureDate:
        return QStringLiteral("data z przyszłości");
    case Reason::VoidedDay:
        return QStringLiteral("dzień unieważniony");
    case Reason::NotANumber:
        return QStringLiteral("pole nie jest liczbą");
    case Reason::OutOfRange:
        return QStringLiteral("liczba spoza zakresu 1-80");
    case Reason::RepeatedNumber:
        return QStringLiteral("powtórzona liczba");
    case Reason::WrongCount:
        return QStringLiteral("nie 20 liczb");
    case Reason::RepeatedDay:
        return QStringLiteral("dzień powtórzony w pliku z innymi liczbami");
    }
    return QString();
}

namespace {

struct Field {
    const char *p;
    int n;
};

inline bool isSeparator(char c)
{
    return c == ';' || c == ',' || c == '\t' || c == ' ';
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class DateShape { None, Valid, Invalid };

// The fixed date forms: Y-M-D, Y.M.D, Y.M.D., D.M.Y, D-M-Y (D.M.Y.), with a
// four-digit year and a one- or two-digit month and day.
DateShape readFixedDate(const Field &f, QDate &out)
{
    int n = f.n;
    if (n < 8 || n > 11)
        return DateShape::None;
    int groups[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    char sep = 0;
    int g = 0;
    for (int i = 0; i < n; ++i) {
        const char c = f.p[i];
        if (isDigit(c)) {
            if (lengths[g] == 4)
                return DateShape::None;
            groups[g] = groups[g] * 10 + (c - '0');
            ++lengths[g];
        } else if (c == '-' || c == '.') {
            if (lengths[g] == 0)
                return DateShape::None;
            if (sep && c != sep)
                return DateShape::None;
            sep = c;
            if (g == 2) {
                // Only a trailing dot may follow the third group.
                if (c != '.' || i != n - 1)
                    return DateShape::None;
                break;
            }
            ++g;
        } else {
            return DateShape::None;
        }
    }
    if (g != 2 || lengths[2] == 0)
        return DateShape::None;
    int y, m, d;
    if (lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2) {
        y = groups[0], m = groups[1], d = groups[2];
    } else if (lengths[0] <= 2 && lengths[1] <= 2 && lengths[2] == 4) {
        d = groups[0], m = groups[1], y = groups[2];
    } else {
        return DateShape::None;
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return DateShape::Invalid;
    out = date;
    return DateShape::Valid;
}

// A draw number: digits only, leading zeros allowed. 0 when it is out of
// range, -1 when it is no number.
int readNumber(const Field &f)
{
    int i = 0;
    for (int k = 0; k < f.n; ++k)
        if (!isDigit(f.p[k]))
            return -1;
    while (i < f.n - 1 && f.p[i] == '0')
        ++i;
    if (f.n - i > 2)
        return 0; // three significant digits or more: never 1..80, and never overflows
    int v = 0;
    for (; i < f.n; ++i)
        v = v * 10 + (f.p[i] - '0');
    return v <= 80 ? v : 0;
}

bool hasLetters(const char *p, int n)
{
    const QString text = QString::fromUtf8(p, n);
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

ReadResult read(const QByteArray &bytes, const DayCheck &dayCheck, const DateReader &shortDate)
{
    ReadResult r;
    QHash<qint64, int> dayIndex; // day number -> index in r.draws
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    if (size >= 3 && uchar(data[0]) == 0xEF && uchar(data[1]) == 0xBB && uchar(data[2]) == 0xBF)
        pos = 3;

    int lineNo = 0;
    bool headerPossible = true;
    int shortDateMisses = 0;
    Field fields[MaxLineLength / 2 + 1];

    auto refuse = [&r](int line, Reason reason, const QDate &date = QDate()) {
        ++r.refusedCount;
        ++r.refusedBy[std::size_t(reason)];
        if (r.refusals.size() < MaxKeptRefusals)
            r.refusals.append(Refusal{line, reason, date});
    };

    while (pos < size) {
        // One line: ended by "\n", "\r\n" or a lone "\r".
        const qsizetype start = pos;
        while (pos < size && data[pos] != '\n' && data[pos] != '\r')
            ++pos;
        const qsizetype end = pos;
        if (pos < size) {
            if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n')
                ++pos;
            ++pos;
        }
        ++lineNo;

        qsizetype first = start;
        while (first < end && isSeparator(data[first]))
            ++first;
        if (first == end || data[first] == '#') {
            ++r.skippedLines;
            continue;
        }
        if (end - start > MaxLineLength) {
            headerPossible = false;
            refuse(lineNo, Reason::LineTooLong);
            continue;
        }

        int count = 0;
        for (qsizetype i = first; i < end;) {
            const qsizetype f = i;
            while (i < end && !isSeparator(data[i]))
                ++i;
            fields[count++] = Field{data + f, int(i - f)};
            while (i < end && isSeparator(data[i]))
                ++i;
        }

        // The date: the first field that is a whole date.
        int dateField = -1;
        QDate date;
        bool badDate = false;
        for (int k = 0; k < count && k < MaxDateField; ++k) {
            const DateShape shape = readFixedDate(fields[k], date);
            if (shape == DateShape::Valid) {
                dateField = k;
                break;
            }
            if (shape == DateShape::Invalid) {
                badDate = true;
                break;
            }
            if (shortDate && shortDateMisses < ShortDateMisses && fields[k].n >= 6 && fields[k].n <= 10) {
                date = shortDate(QString::fromUtf8(fields[k].p, fields[k].n));
                if (date.isValid()) {
                    dateField = k;
                    break;
                }
                ++shortDateMisses;
            }
        }
        const bool wasFirst = headerPossible;
        headerPossible = false;
        if (badDate) {
            refuse(lineNo, Reason::BadDate);
            continue;
        }
        if (dateField < 0) {
            if (wasFirst && hasLetters(data + start, int(end - start)))
                ++r.skippedLines; // a header line
            else
                refuse(lineNo, Reason::NoDate);
            continue;
        }
        if (const std::optional<Reason> no = dayCheck(date)) {
            refuse(lineNo, *no, date);
            continue;
        }

        bool seen[81] = {};
        int numbers = 0;
        std::optional<Reason> wrong;
        for (int k = dateField + 1; k < count && !wrong; ++k) {
            const int v = readNumber(fields[k]);
            if (v < 0)
                wrong = Reason::NotANumber;
            else if (v == 0)
                wrong = Reason::OutOfRange;
            else if (seen[v])
                wrong = Reason::RepeatedNumber;
            else
                seen[v] = true, ++numbers;
        }
        if (!wrong && numbers != 20)
            wrong = Reason::WrongCount;
        if (wrong) {
            refuse(lineNo, *wrong, date);
            continue;
        }

        DrawResult d{date, {}};
        for (int v = 1; v <= 80; ++v)
            if (seen[v])
                d.numbers.append(char(v + 32));
        const qint64 day = dayNumber(date);
        const auto found = dayIndex.constFind(day);
        if (found != dayIndex.constEnd()) {
            if (r.draws[*found].numbers == d.numbers)
                ++r.repeatedLines;
            else
                refuse(lineNo, Reason::RepeatedDay, date);
            continue;
        }
        dayIndex.insert(day, int(r.draws.size()));
        r.draws.append(d);
    }
    return r;
}

QByteArray write(QList<DrawResult> results, const QDate &written)
{
    std::stable_sort(results.begin(), results.end(),
                     [](const DrawResult &a, const DrawResult &b) { return a.date < b.date; });
    QByteArray out;
    out.reserve(24 + results.size() * 72);
    out += "# Zentaro " + written.toString(Qt::ISODate).toLatin1() + '\n';
    for (const DrawResult &r : results) {
        out += r.date.toString(Qt::ISODate).toLatin1();
        for (const int n : NumbersText::toNumbers(r.numbers)) {
            out += ';';
            out += QByteArray::number(n);
        }
        out += '\n';
    }
    return out;
}

} // namespace ZtrFormat
