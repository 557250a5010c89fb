#pragma once

#include <QDate>
#include <QString>

// A program folder with a lifetime of data: a result for every draw day since
// the first draw (but the last few, so the missing results window opens), a
// thousand own sets and 300 no-draw days, the help file and the dealer list beside them.
struct FullDataCounts {
    int results = 0;
    int sets = 0;
    int noDrawDays = 0;
    int missing = 0;
};

FullDataCounts WriteFullData(const QString &dir, const QDate &today, const QString &helpFile);
