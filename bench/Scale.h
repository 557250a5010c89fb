#pragma once

#include <QDate>
#include <QString>

#include <vector>

// The scale table of `make bench`: the everyday actions at 1, 4 and 16 times
// the draws and sets, each with its time and the longest stall of the event
// loop while it ran, against the targets for what a user notices.
// `startProgram` is the start-up program (zentaro_bench_start); `scales` the
// multiples of the data to run.
void runScaleTable(const QString &workDir, const QDate &today, const QString &helpFile,
                   const QString &startProgram, const std::vector<int> &scales);
// A time as the tables show it: "12.3 ms", "1.23 s", "–" below 0.
QString timeText(double s);
