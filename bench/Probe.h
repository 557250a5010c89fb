#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

// Watches a program from outside, as the window system sees it: its windows
// as they are made, mapped and first drawn on (XDamage), the longest time its
// event loop left a _NET_WM_PING unanswered, the end of its process; and it
// sends keys and clicks as a user's (XTest). Plain xcb, no Qt, so that the
// probe's own event loop never waits on the program's.
class Probe {
public:
    using Clock = std::chrono::steady_clock;

    struct Window {
        xcb_window_t id = 0;
        Clock::time_point created, mapped, painted; // painted: the first damage after the last map
        bool isMapped = false, isPainted = false, destroyed = false;
        bool overrideRedirect = false;
        pid_t pid = -1; // _NET_WM_PID, read when first asked; 0 where there is none
        xcb_window_t damage = 0;
    };

    Probe();
    ~Probe();
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    // False without a display, or without the Damage or XTest extension.
    bool ok() const { return m_ok; }

    // Whether new windows get a damage object, for "painted". Off for runs
    // that make thousands of windows, where only their count matters.
    void trackPaints(bool on) { m_trackPaints = on; }

    // Takes in what the window system has sent, for up to `ms` milliseconds;
    // sends a ping every 10 ms to the pinged window meanwhile.
    void pump(int ms);
    // Pumps until `done` holds or `ms` have passed; false on the timeout.
    bool waitFor(const std::function<bool()> &done, int ms);

    // The process whose end is watched; a child of this one is reaped here.
    void watchProcess(pid_t pid);
    bool processEnded() const { return m_ended; }
    Clock::time_point processEnd() const { return m_endedAt; }
    int exitStatus() const { return m_exitStatus; }

    // The top-level windows of `pid` that are mapped now, oldest first
    // (override-redirect ones, menus and tooltips, left out).
    std::vector<const Window *> mappedWindowsOf(pid_t pid);
    std::string title(xcb_window_t w);
    // The window's size, without the frame the window manager gives it.
    std::pair<int, int> size(xcb_window_t w);
    // When a window was last made, mapped, unmapped or destroyed.
    Clock::time_point lastChange() const { return m_lastChange; }
    const Window *window(xcb_window_t w) const;
    // The first mapped window of `pid` whose title starts with `prefix`.
    const Window *findWindow(pid_t pid, const std::string &prefix);

    // _NET_WM_PING to `w` every 10 ms from now on (0: none). The stall is the
    // longest a ping waited for its answer since resetStall(), counting one
    // still waiting; a loop that answers at once shows well under 1 ms.
    void ping(xcb_window_t w);
    void resetStall();
    double stallSeconds() const;

    // Asks the window manager to make `w` the active window, and waits until
    // it has the keyboard.
    bool activate(xcb_window_t w);
    // A key with modifiers, "ctrl+F4", "alt+t", "Return", as a user presses it;
    // the time the press was sent.
    Clock::time_point key(const std::string &combo);
    // A left click at (x, y) inside `w`.
    Clock::time_point click(xcb_window_t w, int x, int y);

private:
    struct PingSent {
        Clock::time_point at;
        bool answered = false;
    };
    void handle(xcb_generic_event_t *e);
    void added(xcb_window_t w, bool overrideRedirect);
    void sendPing();
    void reap(bool ended);
    xcb_atom_t atom(const char *name);
    xcb_keycode_t keycode(uint32_t keysym);
    void fakeKey(xcb_keycode_t code, bool press);

    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false, m_trackPaints = true;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_protocols = 0, m_pingAtom = 0, m_pidAtom = 0, m_nameAtom = 0, m_utf8 = 0, m_active = 0;
    std::map<xcb_window_t, Window> m_windows;
    Clock::time_point m_lastChange;

    xcb_window_t m_pinged = 0;
    uint32_t m_nextPing = 0x5a000000;
    std::map<uint32_t, PingSent> m_pings;
    Clock::time_point m_lastPing;
    double m_stall = 0;

    pid_t m_child = -1;
    int m_pidfd = -1;
    bool m_ended = false;
    Clock::time_point m_endedAt;
    int m_exitStatus = 0;

    std::vector<xcb_keysym_t> m_keysyms;
    uint8_t m_minKeycode = 0, m_perCode = 0;
};
