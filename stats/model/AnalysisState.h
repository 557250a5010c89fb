#pragma once

#include <QDate>

#include <array>

// The span of the frequency analysis and the counts of its last run, shared by
// the analysis panel, the win search and the number generator.
struct AnalysisState {
    QDate SpanStart;
    QDate SpanEnd;
    std::array<quint16, 81> TimesDrawn{};     // index 1..80
    std::array<quint16, 81> DrawsSinceLast{}; // index 1..80
    qint16 SpanDrawCount = 0;
    bool SpanForDrawParams = false;
    bool SpanForWinSearch = false;
    bool AnalysisDone = false;
    bool AnalysisFromDraw = false;
};
