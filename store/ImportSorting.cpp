/*
 * Looks up each imported draw's day in the stored results, after sorting its own copy by date so
 * that both output lists come out in order.
 */
#include "store/ImportSorting.h"

#include <algorithm>

ImportSorting sortImported(const ResultList &results, QList<DrawResult> draws)
{
    std::stable_sort(draws.begin(), draws.end(),
                     [](const DrawResult &a, const DrawResult &b) { return a.date < b.date; });
    ImportSorting sorting;
    for (const DrawResult &d : draws) {
        const int found = results.findByDate(d.date);
        // A negative index counts as a day not stored and never reaches at().
        if (found < 0)
            sorting.added.append(d);
        else if (results.at(found).numbers == d.numbers)
            ++sorting.already;
        else
            sorting.differing.append(d);
    }
    return sorting;
}
