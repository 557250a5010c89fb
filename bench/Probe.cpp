/*
 * Holds one X connection on which another program is both driven and timed. pump() is the heart:
 * it sends the pings, hands each event to handle(), which stamps times into m_windows and m_pings,
 * and notes the end of the watched process. What the query methods tell from those maps is
 * therefore only as fresh as the last pump(), and waitFor() pumps in small steps for that reason.
 * Times are taken from one steady clock as an event is read or a key is sent, so they can be
 * subtracted from each other.
 */
#include "bench/Probe.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both the least gap between two pings and the longest sleep of pump() while a window is pinged,
// so that the next ping is not held up by a quiet connection.
constexpr int PingEveryMs = 10;

// xcb replies come from malloc and belong to the caller. A failed request gives null, so users of
// the result test it first.
template<typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *p)
{
    return {p, &std::free};
}

double secondsBetween(Probe::Clock::time_point a, Probe::Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The keysyms of the keys the bench presses (X11/keysymdef.h).
uint32_t keysymOf(const std::string &name)
{
    static const std::map<std::string, uint32_t> named = {
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09},   {"Home", 0xff50}, {"End", 0xff57},
        {"Left", 0xff51},   {"Up", 0xff52},     {"Right", 0xff53}, {"Down", 0xff54}, {"space", 0x20},
        {"ctrl", 0xffe3},   {"shift", 0xffe1},  {"alt", 0xffe9},
    };
    if (const auto it = named.find(name); it != named.end())
        return it->second;
    // "F4" gives 0xffbe + 4 - 1 = 0xffc1. The length test leaves a lone "F" to the one-character
    // case below.
    if (name.size() > 1 && name[0] == 'F')
        return 0xffbe + uint32_t(std::atoi(name.c_str() + 1)) - 1; // F1 is 0xffbe
    if (name.size() == 1)
        return uint8_t(name[0]); // Latin-1 keysyms are their characters
    return 0;
}

} // namespace

Probe::Probe()
{
    // The display is the one DISPLAY names. xcb_connect() gives an object even when it fails, so
    // the destructor can disconnect in either case; an early return from here on leaves ok()
    // false.
    m_conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_conn))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;

    // These replies are cached by the connection and must not be freed, unlike the others here.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
    const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_conn, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present)
        return;
    // The server hands out extension event numbers at run time, so handle() has to compare against
    // this base.
    m_damageEvent = damage->first_event;
    // Damage wants the client's version before its other requests. Only the exchange matters, so
    // the reply is freed unread.
    free(xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));
    free(xcb_test_get_version_reply(m_conn, xcb_test_get_version(m_conn, 2, 2), nullptr));

    m_protocols = atom("WM_PROTOCOLS");
    m_pingAtom = atom("_NET_WM_PING");
    m_pidAtom = atom("_NET_WM_PID");
    m_nameAtom = atom("_NET_WM_NAME");
    m_utf8 = atom("UTF8_STRING");
    m_active = atom("_NET_ACTIVE_WINDOW");

    // New top-level windows, and the answers to our pings, which a client
    // sends to the root window for those who select its structure (Qt) or
    // its substructure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);

    const xcb_setup_t *setup = xcb_get_setup(m_conn);
    m_minKeycode = setup->min_keycode;
    auto map = owned(xcb_get_keyboard_mapping_reply(
        m_conn,
        xcb_get_keyboard_mapping(m_conn, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
        nullptr));
    if (!map)
        return;
    // The mapping is a flat table with this many keysyms for each keycode; keycode() steps through
    // it by this width.
    m_perCode = map->keysyms_per_keycode;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    xcb_flush(m_conn);
    m_ok = true;
}

Probe::~Probe()
{
    if (m_pidfd >= 0)
        close(m_pidfd);
    xcb_disconnect(m_conn);
}

xcb_atom_t Probe::atom(const char *name)
{
    auto r = owned(xcb_intern_atom_reply(
        m_conn, xcb_intern_atom(m_conn, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

void Probe::added(xcb_window_t w, bool overrideRedirect)
{
    // A closed client's ids are given out again: nothing of an old window stays.
    Window &win = m_windows[w] = Window{};
    win.id = w;
    win.created = Clock::now();
    win.overrideRedirect = overrideRedirect;
    // The map, unmap and destroy branches of handle() depend on this selection, since they drop
    // the copies the root window gets.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, w, XCB_CW_EVENT_MASK, &mask);
    if (m_trackPaints && !overrideRedirect) {
        win.damage = xcb_generate_id(m_conn);
        // At this level the server reports only the change from undamaged to damaged, so one busy
        // window does not flood the connection; handle() must empty the damage to hear of it
        // again.
        xcb_damage_create(m_conn, win.damage, w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    }
}

void Probe::handle(xcb_generic_event_t *e)
{
    const Clock::time_point now = Clock::now();
    // The top bit marks events sent by another client. Ping answers carry it, and would match no
    // type if it stayed.
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY || type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY
        || type == XCB_DESTROY_NOTIFY)
        m_lastChange = now;
    if (type == XCB_CREATE_NOTIFY) {
        const auto *c = reinterpret_cast<xcb_create_notify_event_t *>(e);
        if (c->parent == m_root)
            added(c->window, c->override_redirect);
    } else if (type == XCB_MAP_NOTIFY) {
        const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
        // Each window's own report; the root's copy of it would count twice.
        if (m->event != m->window)
            return;
        if (const auto it = m_windows.find(m->window); it != m_windows.end()) {
            it->second.isMapped = true;
            it->second.isPainted = false;
            it->second.mapped = now;
        }
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto *u = reinterpret_cast<xcb_unmap_notify_event_t *>(e);
        if (u->event != u->window)
            return;
        if (const auto it = m_windows.find(u->window); it != m_windows.end())
            it->second.isMapped = false;
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto *d = reinterpret_cast<xcb_destroy_notify_event_t *>(e);
        if (d->event != d->window)
            return;
        if (const auto it = m_windows.find(d->window); it != m_windows.end()) {
            // The entry stays, so its times can still be read and pointers handed out earlier
            // remain valid, until a new window gets the same id.
            it->second.destroyed = true;
            it->second.isMapped = false;
        }
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto *c = reinterpret_cast<xcb_client_message_event_t *>(e);
        if (c->window == m_root && c->type == m_protocols && c->data.data32[0] == m_pingAtom) {
            const auto it = m_pings.find(c->data.data32[1]);
            // An answer to a ping from before resetStall() is no longer found here and so does not
            // count; a repeated answer cannot lengthen the stall.
            if (it != m_pings.end() && !it->second.answered) {
                it->second.answered = true;
                m_stall = std::max(m_stall, secondsBetween(it->second.at, now));
            }
        }
    } else if (m_damageEvent && type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
        const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
        if (const auto it = m_windows.find(d->drawable); it != m_windows.end()) {
            Window &w = it->second;
            // Drawing done before the map does not count, and later damage does not move the time.
            if (w.isMapped && !w.isPainted) {
                w.isPainted = true;
                w.painted = now;
            }
            // Empties the damage whether or not it was counted. Without this, a window drawn on
            // before it was mapped would send no further report and never become painted.
            xcb_damage_subtract(m_conn, d->damage, XCB_NONE, XCB_NONE);
        }
    }
}

void Probe::sendPing()
{
    const Clock::time_point now = Clock::now();
    // ping() clears m_lastPing, so the first ping to a new window goes out at the next pump().
    if (!m_pinged || now - m_lastPing < std::chrono::milliseconds(PingEveryMs))
        return;
    m_lastPing = now;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = m_pinged;
    ev.type = m_protocols;
    ev.data.data32[0] = m_pingAtom;
    ev.data.data32[1] = ++m_nextPing; // the answer carries it back
    ev.data.data32[2] = m_pinged;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(m_conn, 0, m_pinged, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev));
    xcb_flush(m_conn);
    m_pings[m_nextPing] = {now, false};
    // Answered pings older than any stall worth telling are forgotten.
    while (m_pings.size() > 4096 && m_pings.begin()->second.answered)
        m_pings.erase(m_pings.begin());
}

// `ended` is the pidfd's word, which holds for any process; waitpid() succeeds only for a child
// and alone yields an exit status.
void Probe::reap(bool ended)
{
    // With -1 waitpid() would take any child of the bench, and a process already reaped must not
    // be waited for again.
    if (m_child <= 0 || m_ended)
        return;
    int status = 0;
    if (waitpid(m_child, &status, WNOHANG) == m_child) {
        // This is the raw wait status, to be taken apart with WIFEXITED and its kin.
        m_exitStatus = status;
        ended = true;
    }
    if (ended) {
        m_ended = true;
        m_endedAt = Clock::now();
    }
}

void Probe::pump(int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // The body runs at least once, so pump(0) still takes in what is already queued.
    do {
        sendPing();
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_conn)) {
            handle(e);
            free(e);
        }
        // Sends the damage requests handle() queued before going to sleep; the next reports depend
        // on them.
        xcb_flush(m_conn);
        const Clock::time_point now = Clock::now();
        if (now >= end)
            break;
        // The cast rounds down: with 0.4 ms left it gives 0 and poll() would spin, so one is
        // added.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
        if (m_pinged)
            wait = std::min<long long>(wait, PingEveryMs);
        pollfd fds[2] = {{xcb_get_file_descriptor(m_conn), POLLIN, 0}, {m_pidfd, POLLIN, 0}};
        // A pidfd stays readable after the end, so it is left out from then on; otherwise poll()
        // would return at once each time.
        const bool watching = m_pidfd >= 0 && !m_ended;
        poll(fds, watching ? 2 : 1, int(wait));
        // The pidfd is readable once the process has ended, a child or not.
        reap(watching && (fds[1].revents & POLLIN));
    } while (!xcb_connection_has_error(m_conn));
}

bool Probe::waitFor(const std::function<bool()> &done, int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the first pump and once more after the last, so one that
    // already holds costs no wait.
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        pump(1);
    }
    return true;
}

void Probe::watchProcess(pid_t pid)
{
    if (m_pidfd >= 0)
        close(m_pidfd);
    m_child = pid;
    m_ended = false;
    // Works for a process that is not a child. If it fails the value is -1, and reap() still
    // notices a child's end through waitpid().
    m_pidfd = int(syscall(SYS_pidfd_open, pid, 0));
}

const Probe::Window *Probe::window(xcb_window_t w) const
{
    const auto it = m_windows.find(w);
    return it == m_windows.end() ? nullptr : &it->second;
}

std::vector<const Probe::Window *> Probe::mappedWindowsOf(pid_t pid)
{
    std::vector<const Window *> found;
    for (auto &[id, w] : m_windows) {
        if (!w.isMapped || w.overrideRedirect)
            continue;
        if (w.pid < 0) {
            auto r = owned(xcb_get_property_reply(
                m_conn, xcb_get_property(m_conn, 0, id, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            // The answer is kept, with 0 for a missing property, so each window costs one round
            // trip to the server and not one per call.
            w.pid = r && xcb_get_property_value_length(r.get()) == 4
                        ? pid_t(*static_cast<uint32_t *>(xcb_get_property_value(r.get())))
                        : 0;
        }
        if (w.pid == pid)
            found.push_back(&w);
    }
    // The map is ordered by window id, which says nothing about age.
    std::sort(found.begin(), found.end(),
              [](const Window *a, const Window *b) { return a->created < b->created; });
    return found;
}

std::string Probe::title(xcb_window_t w)
{
    auto r = owned(
        xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, w, m_nameAtom, m_utf8, 0, 256), nullptr));
    if (!r)
        return {};
    // The value has no closing zero, so its length is passed along. The request asks for 256 units
    // of four bytes, at most 1024 bytes of title.
    return {static_cast<const char *>(xcb_get_property_value(r.get())),
            size_t(xcb_get_property_value_length(r.get()))};
}

std::pair<int, int> Probe::size(xcb_window_t w)
{
    auto r = owned(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, w), nullptr));
    return r ? std::pair<int, int>{r->width, r->height} : std::pair<int, int>{0, 0};
}

const Probe::Window *Probe::findWindow(pid_t pid, const std::string &prefix)
{
    // Goes from the oldest window on, asking the server for each title; an empty prefix matches
    // the oldest.
    for (const Window *w : mappedWindowsOf(pid))
        if (title(w->id).rfind(prefix, 0) == 0)
            return w;
    return nullptr;
}

// Pings still waiting at the former window keep counting, so call resetStall() after changing the
// window.
void Probe::ping(xcb_window_t w)
{
    m_pinged = w;
    m_lastPing = {};
}

void Probe::resetStall()
{
    m_stall = 0;
    m_pings.clear();
}

double Probe::stallSeconds() const
{
    double longest = m_stall;
    const Clock::time_point now = Clock::now();
    // A waiting ping counts with its age so far: with a longest answer of 3 ms and one ping sent
    // 250 ms ago, the result is 0.25.
    for (const auto &[id, p] : m_pings)
        if (!p.answered)
            longest = std::max(longest, secondsBetween(p.at, now));
    return longest;
}

bool Probe::activate(xcb_window_t w)
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = m_active;
    ev.data.data32[0] = 2; // from a pager: the window manager obeys at once
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with these masks because that is where a window manager listens for
    // requests.
    xcb_send_event(m_conn, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(m_conn);
    return waitFor(
        [this, w] {
            auto r = owned(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
            return r && r->focus == w;
        },
        3000);
}

xcb_keycode_t Probe::keycode(uint32_t keysym)
{
    // Compares only the first keysym of each row, the one typed without modifiers. With 7 keysyms
    // per code and a least keycode of 8, a match at index 14 is keycode 8 + 14 / 7 = 10.
    for (size_t i = 0; m_perCode && i < m_keysyms.size(); i += m_perCode)
        if (m_keysyms[i] == keysym)
            return xcb_keycode_t(m_minKeycode + i / m_perCode);
    return 0;
}

void Probe::fakeKey(xcb_keycode_t code, bool press)
{
    xcb_test_fake_input(m_conn, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0,
                        0);
}

// The keys go to whichever window has the keyboard, so activate() comes first. "ctrl+F4" becomes
// two codes, the last being the key itself and those before it held down around it.
Probe::Clock::time_point Probe::key(const std::string &combo)
{
    std::vector<xcb_keycode_t> codes;
    for (size_t start = 0;;) {
        const size_t plus = combo.find('+', start);
        codes.push_back(keycode(keysymOf(combo.substr(start, plus - start))));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (size_t i = 0; i + 1 < codes.size(); ++i)
        fakeKey(codes[i], true);
    fakeKey(codes.back(), true);
    // The press must leave before the time is taken, so that the time does not include the
    // releases.
    xcb_flush(m_conn);
    const Clock::time_point sent = Clock::now();
    fakeKey(codes.back(), false);
    // Releases the modifiers in reverse order; for a single key the loop does not run.
    for (size_t i = codes.size() - 1; i-- > 0;)
        fakeKey(codes[i], false);
    xcb_flush(m_conn);
    return sent;
}

Probe::Clock::time_point Probe::click(xcb_window_t w, int x, int y)
{
    // XTest moves the pointer in root coordinates, so the point inside the window is translated
    // first.
    auto at = owned(xcb_translate_coordinates_reply(
        m_conn, xcb_translate_coordinates(m_conn, w, m_root, int16_t(x), int16_t(y)), nullptr));
    if (!at)
        return Clock::now();
    xcb_test_fake_input(m_conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, at->dst_x, at->dst_y, 0);
    xcb_test_fake_input(m_conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_conn);
    const Clock::time_point sent = Clock::now();
    xcb_test_fake_input(m_conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_conn);
    return sent;
}
