#pragma once

#include <QDate>
#include <QString>

#include <vector>

// The table of what the user waits for: the real program started from a
// full data folder, driven by keys through the X server and watched from
// outside by the probe (bench/Probe.h), at each scale asked for.
struct OutsidePrograms {
    QString program; // zentaro
    QString hooked;  // zentaro_bench_hooked: printouts to a PDF file, the import's file answered
    QString bare;    // zentaro_bench_bare, the floor of the start-up and of the idle cost
    QString archive; // the published archive the import reads; may be missing
};

// Whether `only` ("outside", a word of a row's name, or empty for all) asks
// for any of its rows.
bool outsideRowsMatch(const QString &only);
// Runs the rows `word` asks for at each scale and prints the table; false
// when there is no X display to run them on.
bool runOutsideTable(const QString &workDir, const QDate &today, const QString &helpFile,
                     const OutsidePrograms &programs, const std::vector<int> &scales, const QString &word);
