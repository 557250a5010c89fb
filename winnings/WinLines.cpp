/*
 * Walks the draws from the end of the list to its start, prices one number set against each draw
 * the window takes, and collects the winning lines and their sum. The scope builders turn the
 * user's choice into that window. Optional hooks can stop the walk, word the dates and receive
 * each win as it is found.
 */
#include "winnings/WinLines.h"

QString WinLine(const QString &dateText, int hits, qint64 prize)
{
    // A ten-character date plus the 12-character caption fills the 22 columns exactly; shorter
    // dates are padded on the left, longer ones push the columns right.
    return (dateText + QStringLiteral("  trafiono :")).rightJustified(22, ' ')
           + QString::number(hits).rightJustified(2, ' ') + QStringLiteral("  wygrana : ")
           + QString::number(prize) + QLatin1Char('x');
}

DrawWindow ScopeForOwnSets(int drawScope, const QDate &start, const QDate &end)
{
    DrawWindow w;
    // Any value but 2 or 3 means all draws.
    w.kind = drawScope == 2 ? DrawWindow::Span : drawScope == 3 ? DrawWindow::LastOnly : DrawWindow::All;
    w.start = start;
    w.end = end;
    return w;
}

DrawWindow ScopeForDrawnSet(bool restricted, const QDate &start, const QDate &end)
{
    DrawWindow w;
    w.kind = restricted ? DrawWindow::Span : DrawWindow::All;
    w.start = start;
    w.end = end;
    return w;
}

WinSearchOutcome SearchWins(const QList<DrawResult> &results, const QByteArray &set, int played,
                            const DrawWindow &scope, const PrizeTable &prizes,
                            const WinSearchHooks &hooks)
{
    WinSearchOutcome out;
    for (int i = int(results.size()) - 1; i >= 0; --i) {
        // Asked before each record, so a stopped walk still returns the wins found so far.
        if (hooks.interrupted && hooks.interrupted()) {
            out.interrupted = true;
            break;
        }
        const DrawResult &r = results.at(i);
        if (scope.takes(r.Date)) {
            const int hits = CountHits(set, r.Numbers);
            const qint64 prize = prizes.PrizeFor(played, hits);
            if (prize > 0) {
                out.total += prize;
                const QString dateText = hooks.dateText ? hooks.dateText(r.Date) : r.Date.toString("dd.MM.yyyy");
                const QString line = WinLine(dateText, hits, prize);
                out.lines.append(line);
                // The total already includes this win: prizes of 4 and 10 report 4, then 14.
                if (hooks.onWin)
                    hooks.onWin(line, out.total);
            }
        }
        // Outside the test above, so the walk ends after one record even if it won nothing.
        if (scope.kind == DrawWindow::LastOnly)
            break;
    }
    return out;
}
