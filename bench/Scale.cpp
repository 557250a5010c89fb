#include "bench/Scale.h"

#include "bench/FullData.h"
#include "bench/Process.h"

#include "app/MainWindow.h"
#include "app/Program.h"
#include "board/Entry.h"
#include "board/NumberBoard.h"
#include "board/OwnSets.h"
#include "calendar/DayView.h"
#include "calendar/MissingResults.h"
#include "shell/Shell.h"
#include "stats/AnalysisPanel.h"
#include "tests/ScriptedDialogs.h"
#include "winnings/SetBalances.h"
#include "winnings/WinSearch.h"
#include "winnings/WinsTable.h"

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double StallAtRealData = 0.100; // seconds, at 1× with a thousand sets
constexpr double StallAtLargest = 1.0;    // seconds, at 16×
constexpr double MostGrowth = 20.0;       // from 1× to 16×, but for the win search
constexpr double StopWithin = 1.0;        // seconds from Esc to the search stopped

// The longest gap between the ticks of a 10 ms timer: how long the event
// loop did not answer. A loop that answers at once shows about 10 ms.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }
    double longest()
    {
        tick();
        return double(m_longest) / 1e9;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0;
};

struct Measured {
    double seconds = -1; // below 0: not measured
    double stall = -1;   // below 0: the action runs before any event loop
    QString note;        // when not measured, why
    bool missed = false; // a target of its own, told in the note, was missed
};

double secondsSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Runs `action` from the event loop, as a key or a click would start it, and
// lets the loop run on for a moment, so that the painting it caused counts.
// After the close the program's loop does not run again: what the window
// system reports of the hidden windows is never taken in, so it is not counted.
Measured measureAction(const std::function<void()> &action, bool loopRunsOn = true)
{
    QTest::qWait(50);
    StallMeter meter;
    QTest::qWait(30);
    Measured m;
    bool done = false;
    auto run = [&] {
        QElapsedTimer t;
        t.start();
        action();
        m.seconds = secondsSince(t);
        done = true;
    };
    if (loopRunsOn) {
        QTimer::singleShot(0, qApp, run);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QTest::qWait(50);
    } else {
        // Not from the loop either: in the same pass the loop would go on
        // to what the window system has sent meanwhile.
        run();
    }
    m.stall = meter.longest();
    std::fprintf(stderr, "    %.4f s, stall %.4f s\n", m.seconds, m.stall);
    return m;
}

// Runs the loop until it has answered at once for 300 ms: how long that took,
// and the longest gap in the meantime.
Measured settle()
{
    StallMeter meter;
    QElapsedTimer t, quiet;
    t.start();
    quiet.start();
    double longest = 0;
    while (quiet.elapsed() < 300 && t.elapsed() < 60000) {
        StallMeter slice;
        QTest::qWait(50);
        const double gap = slice.longest();
        longest = std::max(longest, gap);
        if (gap > 0.03)
            quiet.restart();
    }
    Measured m;
    m.seconds = secondsSince(t) - 0.3;
    m.stall = std::max(longest, meter.longest());
    return m;
}

struct Action {
    QString name;
    bool searchesWins = false; // sets × draws by nature: no bound on its growth
    std::vector<Measured> at;  // one per scale
};

void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The program started on a folder with the clock at `day`, its main window
// shown and the missing results window dismissed; no box is shown.
struct Running {
    Running(const QString &dir, const QDate &day) : shell(dir)
    {
        dialogs = new ScriptedDialogs;
        shell.setDialogs(std::unique_ptr<Dialogs>(dialogs));
        shell.clock.setFixed(QDateTime(day, QTime(20, 0)));
        program = std::make_unique<Program>(shell);
        if (!program->start()) {
            program.reset();
            return;
        }
        if (!QTest::qWaitForWindowExposed(program->mainWindow.get())) {
            program.reset();
            return;
        }
        // Closed only once it is on the screen: a window hidden before the
        // window manager has mapped it is mapped all the same, and keeps the
        // keyboard.
        if (!QTest::qWaitForWindowExposed(program->missingResults.get()))
            std::fprintf(stderr, "  the missing results window did not come up\n");
        program->missingResults->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        // The keyboard back on the main window, as a user's click there gives it.
        program->mainWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(program->mainWindow.get()))
            std::fprintf(stderr, "  the main window did not take the keyboard\n");
    }
    Shell shell;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<Program> program;
};

// One scale: the data laid out, the program started in a process of its own,
// then the actions in this one, in the order a user might take them.
void runScale(int index, int k, int scaleCount, const QString &dir, const QDate &today,
              const QString &startProgram, std::vector<Action> &actions, const QString &helpFile)
{
    const QDate day = scaledToday(today, k);
    const FullDataCounts counts = writeFullData(dir, day, helpFile, 1000 * k);
    std::fprintf(stderr, "  %d×: %d draws up to %s, %d sets\n", k, counts.results,
                 qPrintable(day.toString(Qt::ISODate)), counts.sets);
    // The rows in the order of the first scale's actions.
    auto record = [&actions, index, scaleCount](const QString &name, const Measured &m) {
        auto it =
            std::find_if(actions.begin(), actions.end(), [&name](const Action &a) { return a.name == name; });
        if (it == actions.end()) {
            actions.push_back(
                {name, name.startsWith(QLatin1String("F6")), std::vector<Measured>(size_t(scaleCount))});
            it = actions.end() - 1;
        }
        it->at[index] = m;
    };

    {
        const QStringList args = {startProgram, dir, day.toString(Qt::ISODate)};
        runProcess(args);
        std::vector<double> t;
        t.reserve(5);
        for (int i = 0; i < 5; ++i)
            t.push_back(runProcess(args).first);
        std::sort(t.begin(), t.end());
        record(QStringLiteral("start-up to the main window painted (a process)"), {t[2], -1, {}});
    }

    Running run(dir, day);
    if (!run.program)
        return;
    Shell &shell = run.shell;
    MainWindow &w = *run.program->mainWindow;
    QListWidget *list = w.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    auto yes = [&run] { run.dialogs->confirmAnswers = QList<bool>(8, true); };
    // The commands as the refresh tick has left them, as they are when a user acts.
    auto measure = [&w](const std::function<void()> &action) {
        w.refreshStatusAndCommands();
        return measureAction(action);
    };

    record(QStringLiteral("choosing “zaznacz wszystkie”"),
           measure([&] { w.findChild<QAction *>(QStringLiteral("wz3"))->trigger(); }));
    record(QStringLiteral("a click on a set, every set selected"), measure([&] { clickRow(list, 5); }));
    record(QStringLiteral("the previous draw day shown, a set current"),
           measure([&] { w.findChild<QToolButton *>(QStringLiteral("SpinButton1Down"))->click(); }));

    w.findChild<Entry *>()->startNewData();
    for (int n : {3, 17, 29, 44, 71})
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("l%1").arg(n)), Qt::LeftButton);
    run.dialogs->promptAnswers = {QStringLiteral("Nowy zestaw")};
    record(QStringLiteral("storing a new set"),
           measure([&] { w.findChild<QAction *>(QStringLiteral("Zt1"))->trigger(); }));
    if (w.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->isEnabled())
        w.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
    record(QStringLiteral("writing the changed lists (2 s after a change)"),
           measure([&] { w.writeChanges(); }));

    record(QStringLiteral("F4: the analysis panel opened"),
           measure([&] { w.findChild<AnalysisPanel *>()->analysisParametersAction()->trigger(); }));
    // F9 and the import are timed from outside (bench/Outside.cpp), to what
    // the user sees of them.
    w.findChild<AnalysisPanel *>()->cancelAction()->trigger();
    // F6 over every set and every draw, stopped by Esc on the main window
    // after two seconds: the time to the first window, the longest stall
    // while windows were added, and how soon the search stopped.
    {
        w.findChild<QAction *>(QStringLiteral("wz3"))->trigger();
        w.findChild<QAction *>(QStringLiteral("wl1"))->trigger();
        yes();
        QElapsedTimer t;
        double first = -1, escAt = -1;
        bool forced = false;
        QString keyWent;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!t.isValid())
                return;
            if (first < 0 && !w.findChild<WinSearch *>()->windows().isEmpty())
                first = secondsSince(t);
            if (escAt < 0 && secondsSince(t) >= 2.0) {
                // The key goes where a user's key goes: to the window that
                // has the keyboard.
                escAt = secondsSince(t);
                QWindow *focus = QGuiApplication::focusWindow();
                keyWent = !focus                      ? QStringLiteral("no window")
                          : focus == w.windowHandle() ? QStringLiteral("the main window")
                                                      : QStringLiteral("“%1”").arg(focus->title());
                if (focus)
                    QTest::keyClick(focus, Qt::Key_Escape);
            }
            // A search that Esc did not stop is stopped, so the run can go on.
            if (escAt >= 0 && secondsSince(t) >= escAt + 3 * StopWithin && !forced) {
                forced = true;
                shell.interruptRequested = true;
            }
        });
        watch.start();
        Measured m = measure([&] {
            t.start();
            w.findChild<QAction *>(QStringLiteral("Szukajwygranych2"))->trigger();
        });
        const double end = m.seconds;
        watch.stop();
        m.stall = std::max(m.stall, settle().stall);
        const int opened = int(w.findChild<WinSearch *>()->windows().size());
        m.seconds = first;
        m.note = escAt < 0
                     ? QStringLiteral("ended by itself after %1, %2 windows").arg(timeText(end)).arg(opened)
                     : QStringLiteral("Esc after %1 to %2: %3 in %4 with %5 windows; %6")
                           .arg(timeText(escAt), keyWent,
                                forced ? QStringLiteral("NOT stopped, ended by the bench")
                                       : QStringLiteral("stopped"),
                                timeText(end - escAt))
                           .arg(opened)
                           .arg(!forced && end - escAt <= StopWithin ? QStringLiteral("met")
                                                                     : QStringLiteral("MISSED"));
        m.missed = escAt >= 0 && (forced || end - escAt > StopWithin);
        record(QStringLiteral("F6, every set, every draw: to the first window"), m);
    }
    // Off the screen, as closing each would leave them; they go with the program.
    for (WinsTable *t : w.findChild<WinSearch *>()->windows())
        t->hide();

    // "Bilans zestawów" over every set and every draw: the time to the first
    // rows, the longest stall until the last one, and how long all took.
    {
        SetBalances balances(shell, &w);
        QElapsedTimer t;
        double first = -1;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (first < 0 && t.isValid() && balances.rowCount() > 1)
                first = secondsSince(t);
        });
        watch.start();
        StallMeter whole; // the rows keep coming after the call has returned
        Measured m = measure([&] {
            t.start();
            balances.showBalances(shell.store.numberSets.items(), DrawWindow());
        });
        const bool ended = QTest::qWaitFor([&] { return !balances.running(); }, 120000);
        const double all = secondsSince(t);
        m.stall = std::max({m.stall, whole.longest(), settle().stall});
        m.seconds = first;
        m.note =
            QStringLiteral("%1 rows, %2 %3")
                .arg(balances.rowCount() - 1)
                .arg(ended ? QStringLiteral("all in") : QStringLiteral("NOT ended after"), timeText(all));
        m.missed = !ended || first < 0 || first > 1.0;
        record(QStringLiteral("Bilans zestawów, every set, every draw: to the first rows"), m);
    }

    w.findChild<QAction *>(QStringLiteral("wz3"))->trigger();
    clickRow(list, 5);
    yes();
    Measured deleting = measure([&] { w.findChild<QAction *>(QStringLiteral("Kasujtyp2"))->trigger(); });
    if (list->count() != 0)
        deleting.note = QStringLiteral("%1 sets left").arg(list->count());
    record(QStringLiteral("deleting every set (“zaznacz wszystkie”)"), deleting);
}

} // namespace

QString timeText(double s)
{
    if (s < 0)
        return QStringLiteral("–");
    if (s >= 1)
        return QStringLiteral("%1 s").arg(s, 0, 'f', 2);
    return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', s < 0.01 ? 2 : 1);
}

void runScaleTable(const QString &workDir, const QDate &today, const QString &helpFile,
                   const QString &startProgram, const std::vector<int> &scales)
{
    std::vector<Action> actions;
    const int n = int(scales.size());
    for (int i = 0; i < n; ++i)
        runScale(i, scales[i], n, QDir(workDir).filePath(QStringLiteral("scale%1").arg(scales[i])), today,
                 startProgram, actions, helpFile);

    // The targets where their scales ran: the stall at 1× and at 16×, the growth from 1× to 16×.
    const auto at = [&scales](int k) {
        const auto it = std::find(scales.begin(), scales.end(), k);
        return it == scales.end() ? -1 : int(it - scales.begin());
    };
    const int one = at(1), sixteen = at(16);
    QString head = QStringLiteral("| action |"), rule = QStringLiteral("|---|");
    for (int k : scales) {
        head += QStringLiteral(" %1× | stall |").arg(k);
        rule += QStringLiteral("---:|---:|");
    }
    std::printf("\n%s growth 1×→16× | stall at 1× ≤ 100 ms | stall at 16× ≤ 1 s | growth ≤ 20× | notes |\n"
                "%s---:|---|---|---|---|\n",
                qPrintable(head), qPrintable(rule));
    bool allMet = true;
    auto mark = [&allMet](bool measured, bool met) {
        if (!measured)
            return QStringLiteral("–");
        allMet = allMet && met;
        return met ? QStringLiteral("met") : QStringLiteral("MISSED");
    };
    for (const Action &a : actions) {
        QString cells, notes;
        for (int i = 0; i < n; ++i) {
            const Measured &m = a.at[size_t(i)];
            cells += QStringLiteral(" %1 | %2 |").arg(timeText(m.seconds), timeText(m.stall));
            allMet = allMet && !m.missed;
            if (!m.note.isEmpty())
                notes += (notes.isEmpty() ? QString() : QStringLiteral("; "))
                         + QStringLiteral("%1×: %2").arg(scales[size_t(i)]).arg(m.note);
        }
        const Measured none;
        const Measured &first = one >= 0 ? a.at[size_t(one)] : none,
                       &last = sixteen >= 0 ? a.at[size_t(sixteen)] : none;
        const bool both = first.seconds > 0 && last.seconds > 0;
        const double growth = both ? last.seconds / first.seconds : 0;
        std::printf("| %s |%s %s | %s | %s | %s | %s |\n", qPrintable(a.name), qPrintable(cells),
                    both ? qPrintable(QStringLiteral("%1×").arg(growth, 0, 'f', 1)) : "–",
                    qPrintable(mark(first.stall >= 0, first.stall <= StallAtRealData)),
                    qPrintable(mark(last.stall >= 0, last.stall <= StallAtLargest)),
                    a.searchesWins ? "sets × draws" : qPrintable(mark(both, growth <= MostGrowth)),
                    qPrintable(notes));
    }
    std::printf(
        "\nMeasured inside the benchmark's own process: the stall is the longest gap between the"
        " ticks of a 10 ms timer while the action ran (about 10 ms when the loop answers at once).\n%s\n",
        allMet ? "Every target of the scale table met." : "Some targets of the scale table MISSED.");
}
