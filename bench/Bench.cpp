// The benchmarks of `make bench`: each work is timed against a floor measured
// in the same run, alternately, and reported as a ratio, so that the figures
// hold on a busy machine. Nothing here is a test: no figure fails the build.
#include "bench/FullData.h"
#include "bench/Process.h"
#include "bench/Outside.h"
#include "bench/Scale.h"

#include "app/ImportExport.h"
#include "shell/Shell.h"
#include "tests/ScriptedDialogs.h"
#include "calendar/model/DrawDays.h"
#include "stats/model/Frequency.h"
#include "store/DataFiles.h"
#include "store/DataStore.h"
#include "store/ZtrFormat.h"
#include "winnings/model/WinLines.h"
#include "winnings/WinSearch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile long long sink = 0; // keeps the floors' work from being optimised away

double secondsOf(const std::function<void()> &f, int reps = 1)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Repetitions that make one batch last at least 20 ms.
int calibrate(const std::function<void()> &f)
{
    int reps = 1;
    while (reps < (1 << 20)) {
        if (secondsOf(f, reps) >= 0.02)
            break;
        reps *= 2;
    }
    return reps;
}

struct Row {
    QString work;
    double floor = 0;    // seconds per run, or kB
    double measured = 0; // seconds per run, or kB
    double target = 0;   // highest ratio, or highest absolute seconds; 0: information
    bool absolute = false;
    bool memory = false;
};

std::vector<Row> rows;
std::vector<std::pair<QString, QString>> notMeasured; // a work, and why it was not measured
QString only; // `zentaro_bench WORD` runs only the works whose name holds WORD

bool wanted(const QString &work)
{
    return only.isEmpty() || work.contains(only, Qt::CaseInsensitive);
}

void paired(const QString &work, const std::function<void()> &floorFn,
            const std::function<void()> &measuredFn, int rounds = 11)
{
    if (!wanted(work))
        return;
    floorFn();
    measuredFn();
    const int rf = calibrate(floorFn), rm = calibrate(measuredFn);
    std::vector<double> f, m;
    for (int i = 0; i < rounds; ++i) {
        f.push_back(secondsOf(floorFn, rf) / rf);
        m.push_back(secondsOf(measuredFn, rm) / rm);
    }
    rows.push_back({work, median(f), median(m)});
    std::fprintf(stderr, "  %s: %.3g s / %.3g s\n", qPrintable(work), rows.back().measured,
                 rows.back().floor);
}

void startUp(const QString &dir, const QString &label)
{
    // A first run warms the caches and tells the main window's size.
    QProcess probe;
    probe.start(QStringLiteral(ZENTARO_BENCH_START), {dir});
    probe.waitForFinished(60000);
    const QStringList size =
        QString::fromLatin1(probe.readAllStandardOutput()).trimmed().split(QLatin1Char('x'));
    if (size.size() != 2) {
        std::fprintf(stderr, "  the start-up program gave no window size\n");
        return;
    }
    const QStringList main = {QStringLiteral(ZENTARO_BENCH_START), dir};
    const QStringList bare = {QStringLiteral(ZENTARO_BENCH_BARE), size[0], size[1]};
    runProcess(bare);
    std::vector<double> tm, tb, mm, mb;
    for (int i = 0; i < 11; ++i) {
        const auto b = runProcess(bare);
        const auto m = runProcess(main);
        tb.push_back(b.first);
        mb.push_back(double(b.second));
        tm.push_back(m.first);
        mm.push_back(double(m.second));
    }
    rows.push_back({QStringLiteral("start-up to the main window painted (%1x%2, missing results window), %3")
                        .arg(size[0], size[1], label),
                    median(tb), median(tm), 1.5});
    rows.push_back({QStringLiteral("peak memory (RSS) at start-up"), median(mb), median(mm), 0, false, true});
}

QString figure(double v, bool memory)
{
    if (memory)
        return QStringLiteral("%1 MB").arg(v / 1024.0, 0, 'f', 1);
    if (v >= 0.1)
        return QStringLiteral("%1 s").arg(v, 0, 'f', 3);
    if (v >= 1e-4)
        return QStringLiteral("%1 ms").arg(v * 1e3, 0, 'f', 3);
    return QStringLiteral("%1 µs").arg(v * 1e6, 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    // The windows under the X display when there is one, as a user sees them;
    // else offscreen, which the tables say.
    const bool underX = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!underX)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // `zentaro_bench --data DIR [SETS]` only lays out the full data, for a
    // look or a profiler.
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--data") == 0) {
        writeFullData(QString::fromLocal8Bit(argv[2]), QDate::currentDate(),
                      QStringLiteral(ZENTARO_BENCH_HELP), argc == 4 ? std::atoi(argv[3]) : 1000);
        return 0;
    }

    // `zentaro_bench [WORD] [--scales 1,4,16]`: the rows whose name holds
    // WORD, at the scales listed.
    std::vector<int> scales = {1, 4, 16};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scales") == 0 && i + 1 < argc) {
            scales.clear();
            for (const QString &k : QString::fromLatin1(argv[++i]).split(QLatin1Char(',')))
                if (k.toInt() > 0)
                    scales.push_back(k.toInt());
        } else {
            only = QString::fromLocal8Bit(argv[i]);
        }
    }
    const QString platform = underX
                                 ? QStringLiteral("under X, DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"))
                                 : QStringLiteral("offscreen");

    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("Zentaro"));
    const QDate today = QDate::currentDate();
    const FullDataCounts counts = writeFullData(dir, today, QStringLiteral(ZENTARO_BENCH_HELP));
    std::fprintf(stderr, "Full data: %d results, %d sets, %d no-draw days, %d results missing\n",
                 counts.results, counts.sets, counts.noDrawDays, counts.missing);

    const QDir d(dir);
    const QStringList files = {QString::fromLatin1(DataStore::ResultsFile),
                               QString::fromLatin1(DataStore::SetsFile),
                               QString::fromLatin1(DataStore::NoDrawFile)};

    // ---- loading the three files ----
    paired(
        QStringLiteral("LoadResults + LoadSets + LoadNoDrawDates"),
        [&] {
            for (const QString &f : files) {
                QFile file(d.filePath(f));
                file.open(QIODevice::ReadOnly);
                sink += file.readAll().size();
            }
        },
        [&] {
            DataStore store(dir);
            sink += store.loadResults() + store.loadSets() + store.loadNoDrawDates();
            sink += store.results.count();
        });

    DataStore loaded(dir);
    loaded.loadNoDrawDates();
    loaded.loadResults();
    loaded.loadSets();

    // ---- close after a change: both files written whole ----
    {
        const QString saveDir = tmp.filePath(QStringLiteral("save"));
        QDir().mkpath(saveDir);
        for (const QString &f : files)
            QFile::copy(d.filePath(f), QDir(saveDir).filePath(f));
        QByteArray resultBytes, setBytes;
        {
            QFile r(d.filePath(QString::fromLatin1(DataStore::ResultsFile))),
                s(d.filePath(QString::fromLatin1(DataStore::SetsFile)));
            r.open(QIODevice::ReadOnly);
            s.open(QIODevice::ReadOnly);
            resultBytes = r.readAll();
            setBytes = s.readAll();
        }
        DataStore store(saveDir);
        store.loadNoDrawDates();
        store.loadResults();
        store.loadSets();
        paired(
            QStringLiteral("close after a change: SaveResults + SaveSets"),
            [&] {
                for (const auto &[name, bytes] : {std::pair{DataStore::ResultsFile, &resultBytes},
                                                  std::pair{DataStore::SetsFile, &setBytes}}) {
                    QSaveFile f(QDir(saveDir).filePath(QString::fromLatin1(name)));
                    f.open(QIODevice::WriteOnly);
                    f.write(*bytes);
                    sink += f.commit();
                }
            },
            [&] {
                store.dataChanged = true;
                sink += store.saveResults() + store.saveSets();
            });
    }

    // ---- the missing results ----
    const QDateTime now = QDateTime::currentDateTime();
    const DrawDays days(loaded.noDraw, [now] { return now; });
    paired(
        QStringLiteral("MissingResultDays (300 no-draw days)"),
        [&] {
            long long n = 0;
            for (QDate x = today; x >= firstDrawDay(); x = x.addDays(-1))
                n += DrawDays::isDrawWeekday(x);
            sink += n;
        },
        [&] { sink += days.missingResultDays(loaded.results).size(); });

    // ---- the frequency analysis over the whole span ----
    paired(
        QStringLiteral("frequency analysis over the whole span"),
        [&] {
            long long n = 0;
            for (const DrawResult &r : loaded.results.items())
                for (char c : r.numbers)
                    n += uchar(c) - 32;
            sink += n;
        },
        [&] {
            AnalysisState state;
            state.spanStart = firstDrawDay();
            state.spanEnd = today;
            int last = 0;
            sink += countFrequencies(loaded.results, state, [&last](int p) { last = p; });
            sink += last + state.timesDrawn[1];
        },
        5);

    // ---- the win search ----
    // No box is shown while the windows are timed.
    Shell shell(dir);
    shell.setDialogs(std::make_unique<ScriptedDialogs>());
    shell.store.loadNoDrawDates();
    shell.store.loadResults();
    shell.store.loadSets();
    const QList<DrawResult> &results = loaded.results.items();
    const QList<NumberSet> &sets = loaded.numberSets.items();
    paired(
        QStringLiteral("win search, 1000 sets x all draws (the model's part)"),
        // The floor counts the hits the way the search does, by bit masks,
        // in a plain loop: every set against every draw.
        [&] {
            long long n = 0;
            const DrawMasks masks(results);
            for (const NumberSet &s : sets) {
                const DrawMasks::Mask set = DrawMasks::of(s.numbers.view());
                for (int i = 0; i < masks.size(); ++i)
                    n += DrawMasks::common(set, masks.at(i));
            }
            sink += n;
        },
        // The work with the hooks the wins tables use, the lines included.
        [&] {
            WinSearchHooks hooks;
            hooks.interrupted = [&shell] { return shell.interruptRequested; };
            hooks.dateText = cachedDateText([&shell](const QDate &x) { return shell.dateText(x); });
            qint64 lines = 0;
            hooks.onWin = [&lines](const QString &line, qint64) { lines += line.size(); };
            qint64 total = 0;
            const DrawMasks masks(results);
            for (const NumberSet &s : sets)
                total += searchWins(results, masks, s.numbers, int(s.numbers.size()), DrawWindow{},
                                    shell.prizes, hooks)
                             .total;
            sink += total + lines;
        },
        3);

    if (wanted(QStringLiteral("win search windows"))) {
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            WinSearch search(shell);
            SetSelection sel;
            sel.mode = SelectionMode::Chosen;
            sel.current = 0;
            for (int i = 0; i < sets.size(); ++i) {
                sel.items.append(sets.at(i).name);
                sel.selected.append(i < 100);
            }
            times.push_back(secondsOf([&] { search.searchOwnSets(sel); }));
            if (search.windows().size() != 100)
                std::fprintf(stderr, "  the search opened %d windows\n", int(search.windows().size()));
        }
        rows.push_back(
            {QStringLiteral("win search, 100 sets through their windows (wz2), in all, %1").arg(platform), 0,
             median(times), 0, true});
    }

    // ---- importing a published archive ----
    if (QFile::exists(QStringLiteral(ZENTARO_BENCH_ARCHIVE))) {
        const QString archive = QStringLiteral(ZENTARO_BENCH_ARCHIVE);
        paired(
            QStringLiteral("import of the archive (ZtrFormat::Read)"),
            [&] {
                QFile f(archive);
                f.open(QIODevice::ReadOnly);
                long long n = 0;
                while (!f.atEnd())
                    n += f.readLine().size();
                sink += n;
            },
            [&] {
                QFile f(archive);
                f.open(QIODevice::ReadOnly);
                const QByteArray bytes = f.readAll();
                const ZtrFormat::ReadResult read =
                    ZtrFormat::read(bytes, ztrDayCheck(shell.days()),
                                    [&shell](const QString &t) { return shell.dateFromText(t); });
                sink += read.draws.size() + read.refusedCount;
            });
    } else {
        notMeasured.emplace_back(
            QStringLiteral("import of the archive (ZtrFormat::Read)"),
            QStringLiteral("NOT MEASURED: no archive at %1").arg(QStringLiteral(ZENTARO_BENCH_ARCHIVE)));
    }

    // ---- whole processes ----
    if (wanted(QStringLiteral("start-up memory")))
        startUp(dir, platform);

    if (!rows.empty() || !notMeasured.empty())
        std::printf("\n| work | floor | measured | ratio | target | |\n|---|---:|---:|---:|---:|---|\n");
    bool allMet = true;
    for (const auto &[work, why] : notMeasured)
        std::printf("| %s | | %s | | | |\n", qPrintable(work), qPrintable(why));
    for (const Row &r : rows) {
        // A target of 0: the figure is information.
        const double ratio = r.absolute ? r.measured : r.measured / r.floor;
        const bool met = r.target <= 0 || ratio <= r.target;
        allMet = allMet && met;
        const QString target = r.target <= 0 ? QString()
                               : r.absolute  ? QStringLiteral("under ") + figure(r.target, false)
                                             : QStringLiteral("%1 x").arg(r.target, 0, 'f', 2);
        const char *mark = r.target <= 0 ? "" : met ? "met" : "MISSED";
        if (r.absolute)
            std::printf("| %s | | %s | | %s | %s |\n", qPrintable(r.work),
                        qPrintable(figure(r.measured, false)), qPrintable(target), mark);
        else
            std::printf("| %s | %s | %s | %.2f x | %s | %s |\n", qPrintable(r.work),
                        qPrintable(figure(r.floor, r.memory)), qPrintable(figure(r.measured, r.memory)),
                        ratio, qPrintable(target), mark);
    }
    if (!rows.empty())
        std::printf("\n%s\n", allMet ? "Every target met." : "Some targets MISSED.");

    if (wanted(QStringLiteral("scale"))) {
        std::printf("\nThe scale table, windows %s.\n", qPrintable(platform));
        std::fflush(stdout);
        runScaleTable(tmp.path(), today, QStringLiteral(ZENTARO_BENCH_HELP),
                      QStringLiteral(ZENTARO_BENCH_START), scales);
    }
    // What the user waits for, watched from outside the real program.
    if (outsideRowsMatch(only)) {
        std::fflush(stdout);
        if (underX)
            runOutsideTable(tmp.path(), today, QStringLiteral(ZENTARO_BENCH_HELP),
                            {QStringLiteral(ZENTARO_BENCH_PROGRAM), QStringLiteral(ZENTARO_BENCH_HOOKED),
                             QStringLiteral(ZENTARO_BENCH_BARE), QStringLiteral(ZENTARO_BENCH_ARCHIVE)},
                            scales, only);
        else
            std::printf("\nThe table of what the user waits for: NOT MEASURED without an X display"
                        " (DISPLAY) and a window manager.\n");
    }
    return 0;
}
