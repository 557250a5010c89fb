// *.ZTR import text: the parser with the program's day rules and short dates.
#include "FuzzSupport.h"

#include "calendar/model/DrawDays.h"
#include "store/ZtrFormat.h"

#include <QLocale>

#include <algorithm>

using ZtrFormat::Reason;

namespace {

const QDateTime Now(QDate(2024, 6, 3), QTime(20, 0));

// The import's rules, as the program applies them.
ZtrFormat::DayCheck dayCheck(const DrawDays &days)
{
    return [&days](const QDate &day) -> std::optional<Reason> {
        if (days.isDrawDay(day))
            return std::nullopt;
        if (day < firstDrawDay())
            return Reason::BeforeFirstDraw;
        if (day > days.today())
            return Reason::FutureDate;
        if (!DrawDays::isDrawWeekday(day))
            return Reason::NotDrawWeekday;
        return Reason::VoidedDay;
    };
}

QDate shortDate(const QString &text)
{
    return QLocale::c().toDate(text.trimmed().left(10), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static NoDrawDates noDraw = [] {
        NoDrawDates n;
        n.setLoaded({QDate(2001, 1, 1), QDate(2020, 12, 24)});
        return n;
    }();
    static const DrawDays days(noDraw, [] { return Now; });

    const QByteArray bytes = fuzz::bytesOf(data, size);
    const ZtrFormat::ReadResult r = ZtrFormat::read(bytes, dayCheck(days), shortDate);

    int byReason = 0;
    for (int n : r.refusedBy)
        byReason += n;
    FUZZ_CHECK(byReason == r.refusedCount);
    FUZZ_CHECK(r.refusals.size() == std::min(r.refusedCount, ZtrFormat::MaxKeptRefusals));
    for (int i = 0; i < r.refusals.size(); ++i) {
        FUZZ_CHECK(r.refusals[i].line >= 1);
        FUZZ_CHECK(i == 0 || r.refusals[i].line > r.refusals[i - 1].line);
    }
    QSet<qint64> seen;
    for (const DrawResult &d : r.draws) {
        FUZZ_CHECK(days.isDrawDay(d.date));
        FUZZ_CHECK(NumbersText::isValid(d.numbers, 20, 20));
        FUZZ_CHECK(!seen.contains(dayNumber(d.date)));
        seen.insert(dayNumber(d.date));
    }

    // What the program would export from it reads back the same, nothing refused.
    const ZtrFormat::ReadResult again =
        ZtrFormat::read(ZtrFormat::write(r.draws, Now.date()), dayCheck(days));
    FUZZ_CHECK(again.refusedCount == 0);
    FUZZ_CHECK(again.draws.size() == r.draws.size());
    QList<DrawResult> sorted = r.draws;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DrawResult &a, const DrawResult &b) { return a.date < b.date; });
    for (int i = 0; i < sorted.size(); ++i) {
        FUZZ_CHECK(again.draws[i].date == sorted[i].date);
        FUZZ_CHECK(again.draws[i].numbers == sorted[i].numbers);
    }
    return 0;
}
