#pragma once

#include "stats/model/AnalysisState.h"
#include "store/DataStore.h"

#include <QString>

#include <functional>

// The frequency count over a span of draws, the fixed-layout table line of a
// number, and the text order in which the statistics table keeps its lines.

// Told the progress, 0 to 100, before each draw of the span is counted.
using FrequencyProgress = std::function<void(int percent)>;

// Clears the counts, then counts every draw of `results` dated from
// state.SpanStart to state.SpanEnd (both inclusive, whole days) in list order:
// TimesDrawn[x] is the number of those draws holding x, DrawsSinceLast[x] the
// number of draws after the last one holding x (n when x never came up).
// Sets SpanDrawCount and answers the number of draws counted.
int CountFrequencies(const ResultList &results, AnalysisState &state, const FrequencyProgress &progress = {});

// The 48-character line of number x: how often drawn (characters 1-18), the
// number (19-22), three spaces, when last drawn (26-48).
QString TableLine(int x, const AnalysisState &state);

// Ascending text order of table lines, the same on every platform: without
// regard to case, the space first, then other signs, then the digits, then
// the letters. Answers <0, 0 or >0.
int CompareTableLines(const QString &a, const QString &b);
inline bool TableLineLess(const QString &a, const QString &b)
{
    return CompareTableLines(a, b) < 0;
}

// Keys that sort the lines by number (characters 19-48 first) and by the last
// appearance (characters 23-48 first), and the lines given back from them.
QString NumberOrderKey(const QString &line);
QString LineFromNumberOrderKey(const QString &key);
QString LastDrawOrderKey(const QString &line);
QString LineFromLastDrawOrderKey(const QString &key);
