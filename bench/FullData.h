#pragma once

#include <QDate>
#include <QString>

// A program folder with a lifetime of data: a result for every draw day since
// the first draw (but the last few, so the missing results window opens),
// own sets with Polish names and 300 no-draw days, the help file and the
// dealer list beside them.
struct FullDataCounts {
    int results = 0;
    int sets = 0;
    int noDrawDays = 0;
    int missing = 0;
};

// Scale 1 is the real span up to `today` and a thousand sets. Scale k has k
// times as many draw days, as a clock set far ahead would give them, and
// k thousand sets; `scaledToday` is the day that such a clock shows.
QDate scaledToday(const QDate &today, int scale);
FullDataCounts writeFullData(const QString &dir, const QDate &today, const QString &helpFile,
                             int sets = 1000);
