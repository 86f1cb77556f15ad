// Times one start of a program under X. The clock starts just before the process is
// created and stops when the X server maps a top-level window whose _NET_WM_PID is that
// process; then _NET_WM_PINGs show when the program's event loop first answers after the
// map and how long it was ever busy afterwards, and /proc gives its peak memory. Then the
// program is killed.
//
//   window_timer [--settle MS] [--timeout S] -- PROGRAM [ARGS...]
//
// prints one line: map_ms=<start to map> ready_ms=<start to the first ping answer>
//                  stall_ms=<slowest ping answer within --settle ms of the map>
//                  hwm_map_kb=<VmHWM at the map> hwm_end_kb=<VmHWM at the end>
//
// It talks to the server with plain xcb and waits on the connection's descriptor, so the
// measure adds one round trip per mapped window and no polling delay of its own.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

extern char** environ;

namespace {

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The program being timed; a failed measure must not leave it running.
pid_t g_child = 0;

[[noreturn]] void die(const std::string& message)
{
    std::fprintf(stderr, "window_timer: %s\n", message.c_str());
    if (g_child > 0) {
        kill(g_child, SIGKILL);
        waitpid(g_child, nullptr, 0);
    }
    std::exit(1);
}

// The VmHWM line of /proc/PID/status in kB, 0 when it cannot be read.
long peakMemoryKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

class Display final {
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            die("cannot connect to the X server (is DISPLAY set?)");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_protocolsAtom = atom("WM_PROTOCOLS");
        m_pingAtom = atom("_NET_WM_PING");
        // Map notifications of every top-level window, and the ping answers, which Qt
        // sends to the root window under the structure-notify mask.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie
            = xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        if (Reply<xcb_generic_error_t> error { xcb_request_check(m_connection, cookie) })
            die("cannot watch the root window");
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The next event, or null once deadlineMs has passed or when stillAlive() says no.
    template <typename Alive> Reply<xcb_generic_event_t> nextEvent(double deadlineMs, Alive stillAlive)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                return Reply<xcb_generic_event_t>(event);
            if (xcb_connection_has_error(m_connection))
                die("the X connection broke");
            const double left = deadlineMs - nowMs();
            if (left <= 0 || !stillAlive())
                return nullptr;
            pollfd fd { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            // Short slices only so that a program that dies is noticed.
            poll(&fd, 1, left > 50 ? 50 : int(left) + 1);
        }
    }

    std::optional<uint32_t> windowPid(xcb_window_t window)
    {
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        Reply<xcb_get_property_reply_t> reply { xcb_get_property_reply(m_connection, cookie, nullptr) };
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return std::nullopt;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    }

    void sendPing(xcb_window_t window)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocolsAtom;
        event.data.data32[0] = m_pingAtom;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = window;
        xcb_send_event(
            m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    bool isPingAnswer(const xcb_generic_event_t& event, xcb_window_t window) const
    {
        if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        return message.window == m_root && message.type == m_protocolsAtom
            && message.data.data32[0] == m_pingAtom && message.data.data32[2] == window;
    }

    xcb_window_t root() const { return m_root; }

private:
    xcb_atom_t atom(const char* name)
    {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        Reply<xcb_intern_atom_reply_t> reply { xcb_intern_atom_reply(m_connection, cookie, nullptr) };
        if (!reply)
            die(std::string("cannot intern ") + name);
        return reply->atom;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_protocolsAtom = 0;
    xcb_atom_t m_pingAtom = 0;
};

class Child final {
public:
    explicit Child(char** argv)
    {
        const int error = posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv, environ);
        if (error != 0)
            die(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
        g_child = m_pid;
    }
    ~Child()
    {
        if (m_running) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    bool running()
    {
        if (m_running && waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_running = false;
            g_child = 0;
        }
        return m_running;
    }

private:
    pid_t m_pid = 0;
    bool m_running = true;
};

} // namespace

int main(int argc, char** argv)
{
    int settleMs = 300;
    double timeoutS = 30;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg(argv[first]);
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--settle" && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--timeout" && first + 1 < argc)
            timeoutS = std::atof(argv[++first]);
        else
            die("usage: window_timer [--settle MS] [--timeout S] -- PROGRAM [ARGS...]");
    }
    if (first >= argc)
        die("usage: window_timer [--settle MS] [--timeout S] -- PROGRAM [ARGS...]");

    Display display;
    const double start = nowMs();
    Child child(argv + first);
    const double deadline = start + timeoutS * 1e3;
    const auto alive = [&child] { return child.running(); };

    xcb_window_t window = 0;
    double mappedAt = 0;
    while (!window) {
        Reply<xcb_generic_event_t> event = display.nextEvent(deadline, alive);
        if (!event)
            die(child.running() ? "no window was mapped in time"
                                : "the program ended before mapping a window");
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(*event);
        if (map.event != display.root() || map.override_redirect)
            continue;
        const double at = nowMs();
        if (display.windowPid(map.window) == uint32_t(child.pid())) {
            window = map.window;
            mappedAt = at;
        }
    }
    const long peakAtMap = peakMemoryKb(child.pid());

    // Pings back to back until the settle time is over: the first answer tells when the
    // event loop is first free after the map, the slowest answer how long the loop was ever
    // busy in one go while the window was up.
    double readyAt = 0;
    double longestStall = 0;
    const double settleEnd = nowMs() + settleMs;
    while (readyAt == 0 || nowMs() < settleEnd) {
        const double sentAt = nowMs();
        display.sendPing(window);
        for (;;) {
            Reply<xcb_generic_event_t> event = display.nextEvent(deadline, alive);
            if (!event)
                die("the program did not answer a ping");
            if (display.isPingAnswer(*event, window))
                break;
        }
        const double answeredAt = nowMs();
        if (readyAt == 0)
            readyAt = answeredAt;
        longestStall = std::max(longestStall, answeredAt - sentAt);
    }
    const long peakAtEnd = peakMemoryKb(child.pid());

    std::printf("map_ms=%.2f ready_ms=%.2f stall_ms=%.2f hwm_map_kb=%ld hwm_end_kb=%ld\n", mappedAt - start,
        readyAt - start, longestStall, peakAtMap, peakAtEnd);
    return 0;
}
