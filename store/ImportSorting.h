#pragma once

#include "store/DataStore.h"

#include <QList>

// How the draws of an import file meet the stored results, each list in date
// order whatever the file's order.
struct ImportSorting {
    QList<DrawResult> added;     // days not stored
    QList<DrawResult> differing; // days stored with other numbers
    int already = 0;             // days stored with the same numbers
};

// Sorts the draws of a file (one per day) against the stored results; a day
// stored twice is judged by its first record, the one a load keeps.
ImportSorting sortImported(const ResultList &results, QList<DrawResult> draws);
