// zentaro_probe PID SECONDS: watches a running program from outside for
// SECONDS, pinging its oldest window every 10 ms. It prints each of its
// windows as it is mapped and first drawn on (milliseconds from the start),
// the longest ping left unanswered, and the moment the process ended, if it
// did. The bench drives the program with the same probe (bench/Outside.cpp).
#include "bench/Probe.h"

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zentaro_probe PID SECONDS\n");
        return 2;
    }
    const pid_t pid = pid_t(std::atoi(argv[1]));
    const double span = std::atof(argv[2]);
    Probe probe;
    if (!probe.ok()) {
        std::fprintf(stderr, "no X display with the Damage and XTest extensions\n");
        return 1;
    }
    probe.watchProcess(pid);
    const Probe::Clock::time_point start = Probe::Clock::now();
    auto ms = [start](Probe::Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - start).count();
    };
    std::set<xcb_window_t> told;
    bool pinging = false;
    while (std::chrono::duration<double>(Probe::Clock::now() - start).count() < span
           && !probe.processEnded()) {
        probe.pump(5);
        for (const Probe::Window *w : probe.mappedWindowsOf(pid)) {
            if (!pinging) {
                probe.ping(w->id);
                probe.resetStall();
                pinging = true;
            }
            if (w->isPainted && told.insert(w->id).second)
                std::printf("%9.1f ms  mapped, %9.1f ms  painted: %s\n", ms(w->mapped), ms(w->painted),
                            probe.title(w->id).c_str());
        }
    }
    std::printf("longest unanswered ping: %.1f ms\n", probe.stallSeconds() * 1e3);
    if (probe.processEnded())
        std::printf("%9.1f ms  the process ended\n", ms(probe.processEnd()));
    return 0;
}
