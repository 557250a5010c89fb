#include "store/ImportSorting.h"

#include <algorithm>

ImportSorting sortImported(const ResultList &results, QList<DrawResult> draws)
{
    std::stable_sort(draws.begin(), draws.end(),
                     [](const DrawResult &a, const DrawResult &b) { return a.Date < b.Date; });
    ImportSorting sorting;
    for (const DrawResult &d : draws) {
        const int found = results.FindResultByDate(d.Date);
        if (found < 0)
            sorting.added.append(d);
        else if (results.ResultAt(found).Numbers == d.Numbers)
            ++sorting.already;
        else
            sorting.differing.append(d);
    }
    return sorting;
}
