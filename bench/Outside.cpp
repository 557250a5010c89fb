#include "bench/Outside.h"

#include "bench/FullData.h"
#include "bench/Probe.h"
#include "bench/Scale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = Probe::Clock;

constexpr int StartRuns = 11;   // start-ups of the program and of the bare window, alternating
constexpr int IdleSeconds = 20; // each of the program and the bare window, left alone
constexpr int F9Rounds = 5;     // the first F9 makes the table; the others show it again
constexpr double StallAtRealData = 0.100, StallAtLargest = 1.0; // the scale table's targets
constexpr double PrintStall = 0.050;                            // printing, at every scale
constexpr double StartAtRealData = 1.25, StartAtLargest = 1.5;  // start-up, times the bare window
constexpr double CloseWithin = 2.0;                             // the close after the all-sets search
constexpr double TablesMemoryMb = 600;                          // its memory, at 16×
const char *const FakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

double secondsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Cell {
    QString value;     // empty: not measured
    double stall = -1; // below 0: none told
    QString note;
    std::optional<bool> met; // a target of the row, where it has one at this scale
};

struct Row {
    QString name;
    QString target;
    std::vector<Cell> at; // one per scale
};

// The resident and peak sizes of a process, in MB.
std::pair<double, double> memoryOf(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    double rss = 0, hwm = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n')) {
            const double kb = line.mid(6).trimmed().split(' ').value(0).toDouble();
            if (line.startsWith("VmRSS:"))
                rss = kb / 1024;
            else if (line.startsWith("VmHWM:"))
                hwm = kb / 1024;
        }
    return {rss, hwm};
}

// The CPU time of every thread of a process (schedstat, ns) and how often
// they went to sleep of their own accord (voluntary context switches): each
// such sleep ends in a wake-up.
struct CpuUse {
    double cpuMs = 0;
    long wakeUps = 0;
};

CpuUse cpuOf(pid_t pid)
{
    CpuUse use;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile sched(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (sched.open(QIODevice::ReadOnly))
            use.cpuMs += sched.readAll().split(' ').value(0).toDouble() / 1e6;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("voluntary_ctxt_switches:"))
                    use.wakeUps += line.mid(24).trimmed().toLong();
    }
    return use;
}

// Starts a program in `dir` with its output to `log`; with a valid `day`,
// the program's clock (and only the program's) shows that day's evening.
pid_t launch(const QStringList &args, const QString &dir, const QDate &day, const QString &log)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "FAKETIME", 8) != 0)
            env.emplace_back(*e);
    if (day.isValid()) {
        env.push_back(QByteArray("LD_PRELOAD=") + FakeTime);
        env.push_back("FAKETIME=@" + day.toString(Qt::ISODate).toLatin1() + " 20:00:00");
        // The timers and the ping answers keep the real pace.
        env.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
        // Files keep their real times: shifted ones would make fontconfig
        // judge its caches stale and scan every font again, in this run
        // and in the next one with the real clock (half a second each).
        env.emplace_back("NO_FAKE_STAT=1");
    }
    std::vector<char *> envp;
    envp.reserve(env.size() + 1);
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray where = QFile::encodeName(dir), logName = QFile::encodeName(log);

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(where.constData()) != 0)
            _exit(126);
        const int out = open(logName.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// One run of a program under the probe, from its start to its end.
class Session {
public:
    explicit Session(Probe &probe) : m_probe(probe) {}
    ~Session() { end(); }

    // Starts it and waits for its first window, or the one whose title
    // starts with `title`, to be painted.
    bool start(const QStringList &args, const QString &dir, const QDate &day, const QString &log,
               const std::string &title = {})
    {
        m_started = Clock::now();
        m_pid = launch(args, dir, day, log);
        m_probe.watchProcess(m_pid);
        const Probe::Window *w = nullptr;
        const bool shown = m_probe.waitFor(
            [&] {
                for (const Probe::Window *x : m_probe.mappedWindowsOf(m_pid))
                    if (x->isPainted && (title.empty() || m_probe.title(x->id).rfind(title, 0) == 0)) {
                        w = x;
                        return true;
                    }
                return m_probe.processEnded();
            },
            60000);
        if (!shown || !w) {
            std::fprintf(stderr, "  %s showed no window%s\n", qPrintable(args.value(0)),
                         m_probe.processEnded()
                             ? qPrintable(QStringLiteral(", ended with status %1").arg(m_probe.exitStatus()))
                             : "");
            return false;
        }
        m_main = w->id;
        m_painted = w->painted;
        return true;
    }
    double secondsToPainted() const { return secondsBetween(m_started, m_painted); }
    pid_t pid() const { return m_pid; }
    xcb_window_t mainWindow() const { return m_main; }

    // The missing results window of the start, answered with Enter.
    void dismissMissingResults()
    {
        const Probe::Window *w = nullptr;
        m_probe.waitFor([&] { return (w = m_probe.findWindow(m_pid, "Brak wyników")) != nullptr; }, 5000);
        if (!w)
            return;
        const xcb_window_t id = w->id;
        m_probe.activate(id);
        m_probe.key("Return");
        m_probe.waitFor([&] { return !m_probe.window(id)->isMapped; }, 5000);
    }
    void focusMain() { m_probe.activate(m_main); }

    // The first window of the program, other than the main window, mapped
    // and painted since `since`; with a title, only one whose title starts so.
    const Probe::Window *newWindow(Clock::time_point since, const std::string &title, int ms,
                                   bool painted = true)
    {
        const Probe::Window *found = nullptr;
        m_probe.waitFor(
            [&] {
                for (const Probe::Window *w : m_probe.mappedWindowsOf(m_pid))
                    if (w->id != m_main && w->mapped >= since && (!painted || w->isPainted)
                        && (title.empty() || m_probe.title(w->id).rfind(title, 0) == 0)) {
                        found = w;
                        return true;
                    }
                return m_probe.processEnded();
            },
            ms);
        return found;
    }

    // Pumps until the program has answered every ping within 30 ms for `ms`.
    void settle(int ms, int most = 60000)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(most);
        int quiet = 0;
        while (quiet < ms && Clock::now() < end) {
            const double before = m_probe.stallSeconds();
            m_probe.resetStall();
            m_probe.pump(100);
            const double slice = m_probe.stallSeconds();
            m_worst = std::max({m_worst, before, slice});
            quiet = slice < 0.03 ? quiet + 100 : 0;
        }
    }
    // The longest stall since the last call, settle() included.
    double takeStall()
    {
        const double s = std::max(m_worst, m_probe.stallSeconds());
        m_worst = 0;
        m_probe.resetStall();
        return s;
    }

    // Ends it: SIGTERM (the program closes the normal way), then SIGKILL.
    void end()
    {
        if (m_pid <= 0 || m_probe.processEnded())
            return;
        kill(m_pid, SIGTERM);
        if (!m_probe.waitFor([&] { return m_probe.processEnded(); }, 120000)) {
            kill(m_pid, SIGKILL);
            m_probe.waitFor([&] { return m_probe.processEnded(); }, 10000);
        }
    }

private:
    Probe &m_probe;
    pid_t m_pid = -1;
    xcb_window_t m_main = 0;
    Clock::time_point m_started, m_painted;
    double m_worst = 0;
};

// A PDF file written to its end: QPdfWriter closes it with its trailer.
bool pdfComplete(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    f.seek(f.size() - 16);
    return f.read(16).contains("%%EOF");
}

int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromLatin1(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::optional<bool> stallMet(double stall, int scale)
{
    if (scale == 1)
        return stall <= StallAtRealData;
    if (scale == 16)
        return stall <= StallAtLargest;
    return std::nullopt;
}

// The rows, in the order they are run at each scale.
const QString StartRow = QStringLiteral("start-up to the main window on screen");
const QString IdleRow = QStringLiteral("idle, a minute with the main window open");
const QString F9Row = QStringLiteral("F4, F9: every draw analysed, to the table on screen");
const QString SearchRow = QStringLiteral("F6 in “zaznacz wszystkie”, the last draw: to the last window");
const QString CloseRow = QStringLiteral("Ctrl+F4 with those wins tables open: to the process's end");
const QString PrintRow = QStringLiteral("printing a 1-number set's wins table, all draws, to PDF");
const QString ImportRow = QStringLiteral("import of the published archive, to its summary box on screen");
const QString RowNames[] = {StartRow, IdleRow, F9Row, SearchRow, CloseRow, PrintRow, ImportRow};

struct Scale {
    int k;
    QString dir;
    QDate day;   // the program's clock
    QDate faked; // invalid at 1×: the real clock
    QString log;
};

class Table {
public:
    Table(Probe &probe, const OutsidePrograms &programs, const QString &only, int scales)
        : m_probe(probe), m_programs(programs), m_only(only), m_scales(scales)
    {}

    void run(int index, const Scale &s)
    {
        m_index = index;
        m_s = s;
        if (wanted(StartRow))
            startUp();
        if (wanted(IdleRow))
            idle();
        if (wanted(F9Row) || wanted(SearchRow) || wanted(CloseRow)) {
            Session run(m_probe);
            if (run.start({program()}, s.dir, s.faked, s.log, "Zentaro")) {
                run.dismissMissingResults();
                m_probe.ping(run.mainWindow());
                if (wanted(F9Row))
                    f9(run);
                if (wanted(SearchRow) || wanted(CloseRow))
                    searchAndClose(run);
            }
        }
        if (wanted(PrintRow))
            print();
        if (wanted(ImportRow))
            import();
    }

    void printTable(const std::vector<int> &scales) const
    {
        QString head = QStringLiteral("| what the user waits for |"), rule = QStringLiteral("|---|");
        for (int k : scales) {
            head += QStringLiteral(" %1× | stall |").arg(k);
            rule += QStringLiteral("---:|---:|");
        }
        std::printf("\n%s target | |  notes |\n%s---|---|---|\n", qPrintable(head), qPrintable(rule));
        for (const Row &r : m_rows) {
            QString cells, notes, marks;
            bool anyMissed = false, anyMet = false;
            for (size_t i = 0; i < r.at.size(); ++i) {
                const Cell &c = r.at[i];
                cells +=
                    QStringLiteral(" %1 | %2 |")
                        .arg(c.value.isEmpty() ? QStringLiteral("NOT MEASURED") : c.value, timeText(c.stall));
                if (!c.note.isEmpty())
                    notes += (notes.isEmpty() ? QString() : QStringLiteral("; "))
                             + QStringLiteral("%1×: %2").arg(scales[i]).arg(c.note);
                if (c.met) {
                    anyMet = anyMet || *c.met;
                    anyMissed = anyMissed || !*c.met;
                    if (!*c.met)
                        marks += QStringLiteral(" %1×").arg(scales[i]);
                }
            }
            const QString verdict = anyMissed ? QStringLiteral("MISSED at") + marks
                                    : anyMet  ? QStringLiteral("met")
                                              : QString();
            std::printf("| %s |%s %s | %s | %s |\n", qPrintable(r.name), qPrintable(cells),
                        qPrintable(r.target), qPrintable(verdict), qPrintable(notes));
        }
        std::printf("\nMeasured from outside the program under %s: the stall is the longest a _NET_WM_PING"
                    " sent every 10 ms waited for its answer (well under 1 ms when the loop answers at once);"
                    " \"on screen\" is the first damage (XDamage) of the window after it was mapped.\n",
                    qPrintable(qEnvironmentVariable("DISPLAY")));
    }

private:
    bool wanted(const QString &row) const
    {
        return m_only.isEmpty() || row.contains(m_only, Qt::CaseInsensitive);
    }
    QString program() const { return QDir(m_s.dir).filePath(QFileInfo(m_programs.program).fileName()); }
    QString hooked() const { return QDir(m_s.dir).filePath(QFileInfo(m_programs.hooked).fileName()); }

    Cell &cell(const QString &name, const QString &target)
    {
        auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &r) { return r.name == name; });
        if (it == m_rows.end()) {
            m_rows.push_back({name, target, std::vector<Cell>(size_t(m_scales))});
            it = m_rows.end() - 1;
        }
        return it->at[size_t(m_index)];
    }
    void told(const QString &row, const Cell &c)
    {
        std::fprintf(stderr, "  %d×, %s: %s, stall %s; %s\n", m_s.k, qPrintable(row), qPrintable(c.value),
                     qPrintable(timeText(c.stall)), qPrintable(c.note));
    }

    // The program and the bare window of the same size, alternating, from
    // the fork to the first frame of the main window on screen.
    void startUp()
    {
        Cell &c = cell(StartRow, QStringLiteral("≤ 1.25× the bare window at 1×, ≤ 1.5× at 16×"));
        std::pair<int, int> size{0, 0};
        {
            Session warm(m_probe);
            if (!warm.start({program()}, m_s.dir, m_s.faked, m_s.log, "Zentaro"))
                return;
            size = m_probe.size(warm.mainWindow());
        }
        const QStringList bare = {m_programs.bare, QString::number(size.first), QString::number(size.second),
                                  QStringLiteral("stay")};
        std::vector<double> program, floor;
        for (int i = 0; i < StartRuns; ++i) {
            for (bool isBare : {true, false}) {
                Session run(m_probe);
                if (isBare ? run.start(bare, m_s.dir, QDate(), m_s.log)
                           : run.start({this->program()}, m_s.dir, m_s.faked, m_s.log, "Zentaro"))
                    (isBare ? floor : program).push_back(run.secondsToPainted());
            }
        }
        const double p = median(program), b = median(floor);
        if (p < 0 || b <= 0)
            return;
        c.value = QStringLiteral("%1 (%2×)").arg(timeText(p)).arg(p / b, 0, 'f', 2);
        c.note = QStringLiteral("bare window %1x%2: %3").arg(size.first).arg(size.second).arg(timeText(b));
        if (m_s.k == 1)
            c.met = p / b <= StartAtRealData;
        else if (m_s.k == 16)
            c.met = p / b <= StartAtLargest;
        told(StartRow, c);
    }

    // Left alone with the missing results answered, not pinged: the CPU time
    // and wake-ups of every thread, against the bare window's.
    void idle()
    {
        Cell &c = cell(IdleRow, QStringLiteral("kept: the 200 ms refresh tick"));
        CpuUse used[2];
        for (int which = 0; which < 2; ++which) {
            Session run(m_probe);
            const bool started = which == 0 ? run.start({program()}, m_s.dir, m_s.faked, m_s.log, "Zentaro")
                                            : run.start({m_programs.bare, QStringLiteral("461"),
                                                         QStringLiteral("315"), QStringLiteral("stay")},
                                                        m_s.dir, QDate(), m_s.log);
            if (!started)
                return;
            if (which == 0)
                run.dismissMissingResults();
            m_probe.ping(0);
            m_probe.pump(2000); // the start's own work done
            const CpuUse before = cpuOf(run.pid());
            m_probe.pump(IdleSeconds * 1000);
            const CpuUse after = cpuOf(run.pid());
            used[which] = {(after.cpuMs - before.cpuMs) * 60 / IdleSeconds,
                           (after.wakeUps - before.wakeUps) * 60 / IdleSeconds};
        }
        c.value = QStringLiteral("%1 CPU ms, %2 wake-ups a minute")
                      .arg(used[0].cpuMs, 0, 'f', 1)
                      .arg(used[0].wakeUps);
        c.note = QStringLiteral("bare window: %1 CPU ms, %2 wake-ups; %3% of a core")
                     .arg(used[1].cpuMs, 0, 'f', 1)
                     .arg(used[1].wakeUps)
                     .arg(used[0].cpuMs / 600, 0, 'f', 3);
        told(IdleRow, c);
    }

    // F4 opens the analysis panel, F9 analyses every draw and shows the
    // statistics table: to its first frame on screen. The first F9 makes the
    // window; the later ones show it again after Esc has hidden it.
    void f9(Session &run)
    {
        Cell &c = cell(F9Row, QStringLiteral("stall ≤ 100 ms at 1×, ≤ 1 s at 16×"));
        std::vector<double> again;
        double first = -1, stall = 0;
        for (int round = 0; round < F9Rounds; ++round) {
            run.focusMain();
            m_probe.key("F4");
            m_probe.pump(400); // F9 is enabled by the refresh tick once the panel is open
            run.takeStall();
            const Clock::time_point t0 = m_probe.key("F9");
            const Probe::Window *table = run.newWindow(t0, {}, 30000);
            if (!table)
                break;
            const double t = secondsBetween(t0, table->painted);
            run.settle(300);
            stall = std::max(stall, run.takeStall());
            if (round == 0)
                first = t;
            else
                again.push_back(t);
            const xcb_window_t id = table->id;
            m_probe.activate(id);
            m_probe.key("Escape");
            m_probe.waitFor([&] { return !m_probe.window(id)->isMapped; }, 5000);
        }
        if (first < 0)
            return;
        c.value = timeText(first);
        c.stall = stall;
        c.met = stallMet(stall, m_s.k);
        c.note = QStringLiteral("the first, the window made; shown again: %1").arg(timeText(median(again)));
        told(F9Row, c);
    }

    // "zaznacz wszystkie", "ostatnie losowanie", F6, the question for the
    // windows answered with Enter: to the last window made, the tables kept
    // and the memory; then Ctrl+F4 on the main window to the process's end.
    void searchAndClose(Session &run)
    {
        run.focusMain();
        for (const char *k : {"alt+t", "w", "alt+r", "t"}) {
            m_probe.key(k);
            m_probe.pump(300);
        }
        m_probe.trackPaints(false); // thousands of windows: only their count matters
        const Clock::time_point asked = m_probe.key("F6");
        const Probe::Window *question = run.newWindow(asked, "POTWIERDZENIE", 30000, false);
        if (!question) {
            m_probe.trackPaints(true);
            return;
        }
        m_probe.activate(question->id);
        run.takeStall();
        const Clock::time_point t0 = m_probe.key("Return");
        // The search has ended when no window was made or mapped for 3 s.
        m_probe.waitFor(
            [&] {
                return m_probe.lastChange() > t0 && secondsBetween(m_probe.lastChange(), Clock::now()) > 3.0;
            },
            600000);
        const double searched = secondsBetween(t0, m_probe.lastChange());
        run.settle(300);
        int tables = 0;
        for (const Probe::Window *w : m_probe.mappedWindowsOf(run.pid()))
            tables += m_probe.title(w->id).rfind("Tabela wygranych", 0) == 0;
        const auto [rss, peak] = memoryOf(run.pid());
        {
            Cell &c = cell(SearchRow, QStringLiteral("memory < 600 MB at 16×"));
            c.value = timeText(searched);
            c.stall = run.takeStall();
            c.note = QStringLiteral("%1 tables, %2 MB (peak %3 MB)")
                         .arg(tables)
                         .arg(rss, 0, 'f', 0)
                         .arg(peak, 0, 'f', 0);
            if (m_s.k == 16)
                c.met = rss < TablesMemoryMb;
            told(SearchRow, c);
        }
        if (!wanted(CloseRow)) {
            m_probe.trackPaints(true);
            return;
        }
        run.focusMain();
        m_probe.ping(0);
        const Clock::time_point closed = m_probe.key("ctrl+F4");
        Clock::time_point offScreen{};
        m_probe.waitFor(
            [&] {
                if (offScreen == Clock::time_point{} && m_probe.mappedWindowsOf(run.pid()).empty())
                    offScreen = Clock::now();
                return m_probe.processEnded();
            },
            600000);
        m_probe.trackPaints(true);
        Cell &c = cell(CloseRow, QStringLiteral("≤ 2 s at 16×"));
        if (!m_probe.processEnded())
            return;
        const double t = secondsBetween(closed, m_probe.processEnd());
        c.value = timeText(t);
        c.note = QStringLiteral("%1 tables; off the screen after %2; exit status %3")
                     .arg(tables)
                     .arg(offScreen == Clock::time_point{} ? QStringLiteral("–")
                                                           : timeText(secondsBetween(closed, offScreen)))
                     .arg(WIFEXITED(m_probe.exitStatus()) ? WEXITSTATUS(m_probe.exitStatus()) : -1);
        if (m_s.k == 16)
            c.met = t <= CloseWithin;
        told(CloseRow, c);
    }

    // The first set (one number) made current in "wybieraj pojedyńcze", F6
    // over every draw, then "&Drukuj" in its wins table: to the PDF file
    // written whole, and the longest stall meanwhile.
    void print()
    {
        Cell &c = cell(PrintRow, QStringLiteral("stall ≤ 50 ms"));
        const QString pdf = QDir(m_s.dir).filePath(QStringLiteral("wygrane.pdf"));
        QFile::remove(pdf);
        Session run(m_probe);
        if (!run.start({hooked(), QStringLiteral("--pdf"), pdf}, m_s.dir, m_s.faked, m_s.log, "Zentaro"))
            return;
        run.dismissMissingResults();
        m_probe.ping(run.mainWindow());
        run.focusMain();
        for (const char *k : {"alt+y", "End", "Home"}) {
            m_probe.key(k);
            m_probe.pump(200);
        }
        const Clock::time_point searched = m_probe.key("F6");
        const Probe::Window *table = run.newWindow(searched, "Tabela wygranych", 30000);
        if (!table)
            return;
        run.settle(500);
        m_probe.activate(table->id);
        run.takeStall();
        const Clock::time_point t0 = m_probe.key("alt+d");
        if (!m_probe.waitFor([&] { return pdfComplete(pdf); }, 300000))
            return;
        const double t = secondsBetween(t0, Clock::now());
        run.settle(300);
        c.value = timeText(t);
        c.stall = run.takeStall();
        c.note = QStringLiteral("%1 pages").arg(pdfPages(pdf));
        c.met = c.stall <= PrintStall;
        told(PrintRow, c);
    }

    // "&Pliki", "&Importuj wyniki..." with the file given: to the question
    // for the differing draws on screen, then from Enter on it to the summary
    // box on screen; the value is the two added, the user's pause left out.
    void import()
    {
        Cell &c = cell(ImportRow, QStringLiteral("stall ≤ 100 ms at 1×, ≤ 1 s at 16×"));
        if (!QFile::exists(m_programs.archive)) {
            c.note = QStringLiteral("no archive at %1").arg(m_programs.archive);
            return;
        }
        Session run(m_probe);
        if (!run.start({hooked(), QStringLiteral("--open"), m_programs.archive}, m_s.dir, m_s.faked, m_s.log,
                       "Zentaro"))
            return;
        run.dismissMissingResults();
        m_probe.ping(run.mainWindow());
        run.focusMain();
        m_probe.key("alt+p");
        m_probe.pump(300);
        run.takeStall();
        const Clock::time_point t0 = m_probe.key("i");
        const Probe::Window *box = run.newWindow(t0, {}, 60000);
        if (!box)
            return;
        double t = secondsBetween(t0, box->painted);
        QString note;
        if (m_probe.title(box->id).rfind("POTWIERDZENIE", 0) == 0) {
            note = QStringLiteral("the question on screen after %1, ").arg(timeText(t));
            m_probe.activate(box->id);
            const Clock::time_point answered = m_probe.key("Return");
            box = run.newWindow(answered, "INFORMACJA", 60000);
            if (!box)
                return;
            const double after = secondsBetween(answered, box->painted);
            note += QStringLiteral("the summary %1 after Enter").arg(timeText(after));
            t += after;
        }
        run.settle(300);
        c.value = timeText(t);
        c.stall = run.takeStall();
        c.note = note;
        c.met = stallMet(c.stall, m_s.k);
        told(ImportRow, c);
        m_probe.activate(box->id);
        m_probe.key("Return");
        m_probe.pump(300);
    }

    Probe &m_probe;
    OutsidePrograms m_programs;
    QString m_only;
    int m_scales;
    int m_index = 0;
    Scale m_s;
    std::vector<Row> m_rows;
};

} // namespace

bool outsideRowsMatch(const QString &only)
{
    if (only.isEmpty() || only.compare(QLatin1String("outside"), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(std::begin(RowNames), std::end(RowNames),
                       [&](const QString &r) { return r.contains(only, Qt::CaseInsensitive); });
}

bool runOutsideTable(const QString &workDir, const QDate &today, const QString &helpFile,
                     const OutsidePrograms &programs, const std::vector<int> &scales, const QString &word)
{
    const QString only = word.compare(QLatin1String("outside"), Qt::CaseInsensitive) == 0 ? QString() : word;
    Probe probe;
    if (!probe.ok()) {
        std::printf("\nThe table of what the user waits for: NOT MEASURED, it needs an X display with the"
                    " Damage and XTest extensions and a window manager (DISPLAY).\n");
        return false;
    }
    if (!QFile::exists(QString::fromLatin1(FakeTime)))
        std::fprintf(stderr, "  no libfaketime at %s: the scales above 1× run with the real clock\n",
                     FakeTime);
    Table table(probe, programs, only, int(scales.size()));
    for (size_t i = 0; i < scales.size(); ++i) {
        const int k = scales[i];
        Scale s{k,
                QDir(workDir).filePath(QStringLiteral("outside%1").arg(k)),
                scaledToday(today, k),
                {},
                QDir(workDir).filePath(QStringLiteral("outside%1.log").arg(k))};
        if (k > 1)
            s.faked = s.day;
        const FullDataCounts counts = writeFullData(s.dir, s.day, helpFile, 1000 * k);
        for (const QString &exe : {programs.program, programs.hooked}) {
            const QString to = QDir(s.dir).filePath(QFileInfo(exe).fileName());
            QFile::remove(to);
            QFile::copy(exe, to);
        }
        std::fprintf(stderr, "  outside, %d×: %d draws up to %s, %d sets\n", k, counts.results,
                     qPrintable(s.day.toString(Qt::ISODate)), counts.sets);
        table.run(int(i), s);
    }
    table.printTable(scales);
    return true;
}
