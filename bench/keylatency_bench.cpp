// Key to screen: the time from an X key event (XTest) to the first damage of the program's
// window that answers it, on an Xvfb screen this harness starts itself. To the trainer it types
// the lines the trainer shows (the US layout's lesson 1 from line index 1, as a first start
// does, then the first line of lesson 2 up to its result screen), with a wrong key now and then;
// the floor, a bare Qt widget drawing one character per key, gets the same right keys.
//
//     bench-keylatency [KEYS]        KEYS right keys per program, 200 by default

// First: Xlib's macros (Status, Bool, None) and its Region would break the Qt headers; the key
// names come from keysym.h without the rest of Xutil.h.
// clang-format off
#include "tests/support/ChildProcess.h"
#include "tests/support/XSession.h"
// clang-format on
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Asks the program to end and gives it five seconds before it is killed.
void Stop(ChildProcess& child) {
    child.Signal(SIGTERM);
    if (!child.Wait(5s)) child.Signal(SIGKILL), child.Wait();
}

std::string PathEnv() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path ? path : "/usr/bin:/bin");
}

// An Xvfb on a display number it picks itself, and one Xlib connection to it with DAMAGE.
class Server {
public:
    Server() {
        if (!m_session.Ok()) return;
        m_display = XOpenDisplay(m_session.Display().c_str());
        int error = 0;
        if (m_display && !XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }
    ~Server() {
        if (m_display) XCloseDisplay(m_display);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    ::Display* X() const { return m_display; }
    const std::string& Name() const { return m_session.Display(); }
    int DamageNotify() const { return m_damageEvent + XDamageNotify; }

private:
    XSession m_session;
    ::Display* m_display = nullptr;
    int m_damageEvent = 0;
};

std::optional<long> WindowPid(::Display* x, Window window) {
    static const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// The largest viewable top-level window of the process: Qt also makes small unmapped ones.
Window FindWindow(::Display* x, pid_t pid) {
    Window root = DefaultRootWindow(x), parent = None, *children = nullptr, best = None;
    unsigned int count = 0;
    long bestArea = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return None;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable || WindowPid(x, children[i]) != pid)
            continue;
        const long area = long(attributes.width) * attributes.height;
        if (area > bestArea) best = children[i], bestArea = area;
    }
    if (children) XFree(children);
    return best;
}

struct Response {
    double milliseconds;
    long damagedPixels;
};

// One program under the harness's fingers: its window, the damage on it, and its keys.
class Subject {
public:
    Subject(Server& server, const std::string& program, const fs::path& base)
        : m_server(server), m_x(server.X()) {
        for (const char* sub : {"home", "config", "work"}) fs::create_directories(base / sub);
        fs::permissions(base, fs::perms::owner_all);
        // The sound library's complaints about a machine without a sound card are not ours: the
        // child's output goes nowhere.
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{program},
            std::vector<std::string>{PathEnv(), "HOME=" + (base / "home").string(),
                                     "XDG_CONFIG_HOME=" + (base / "config").string(),
                                     "XDG_STATE_HOME=" + (base / "state").string(),
                                     "XDG_RUNTIME_DIR=" + base.string(), "DISPLAY=" + server.Name(),
                                     "QT_QPA_PLATFORM=xcb"},
            (base / "work").string());
        const auto start = Clock::now();
        while (m_window == None && Clock::now() - start < 20s) {
            std::this_thread::sleep_for(10ms);
            m_window = FindWindow(m_x, m_program->Pid());
        }
        if (m_window == None) return;
        m_damage = XDamageCreate(m_x, m_window, XDamageReportRawRectangles);
        // The first paints, the picture and the idle pass settle before the first key.
        Quiet(500ms);
    }
    ~Subject() {
        if (m_damage) XDamageDestroy(m_x, m_damage);
        XSync(m_x, False);
        Stop(*m_program);
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    bool Ready() const { return m_damage != 0; }

    // No window manager: the harness raises the window, gives it the focus and keeps the
    // pointer inside; the repaint that follows settles before the next key.
    void Focus() {
        XRaiseWindow(m_x, m_window);
        XWindowAttributes attributes;
        XGetWindowAttributes(m_x, m_window, &attributes);
        XTestFakeMotionEvent(m_x, -1, attributes.x + attributes.width / 2,
                             attributes.y + attributes.height / 2, 0);
        XSetInputFocus(m_x, m_window, RevertToPointerRoot, CurrentTime);
        XSync(m_x, False);
        Quiet(300ms);
    }

    // Presses and releases the key of ch: the time to the first damage and the pixels the whole
    // response damaged (summed over its rectangles, which rarely overlap), or nothing within a
    // second.
    std::optional<Response> Type(char16_t ch) {
        const auto [keycode, shifted] = KeyOf(ch);
        if (keycode == 0) {
            std::fprintf(stderr, "no key for U+%04X\n", unsigned(ch));
            return std::nullopt;
        }
        Quiet(5ms);
        const KeyCode shift = XKeysymToKeycode(m_x, XK_Shift_L);
        if (shifted) XTestFakeKeyEvent(m_x, shift, True, 0);
        const auto start = Clock::now();
        XTestFakeKeyEvent(m_x, keycode, True, 0);
        XTestFakeKeyEvent(m_x, keycode, False, 0);
        if (shifted) XTestFakeKeyEvent(m_x, shift, False, 0);
        XFlush(m_x);
        auto box = WaitForDamage(start + 1s);
        if (!box) return std::nullopt;
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The rest of the response, for its size only.
        long pixels = long(box->width) * box->height;
        while (const auto more = WaitForDamage(Clock::now() + 3ms))
            pixels += long(more->width) * more->height;
        return Response{milliseconds, pixels};
    }

private:
    std::pair<KeyCode, bool> KeyOf(char16_t ch) const {
        const KeySym sym = ch < 0x100 ? KeySym(ch) : KeySym(0x01000000 + ch);
        const KeyCode code = XKeysymToKeycode(m_x, sym);
        if (code == 0) return {0, false};
        return {code, XkbKeycodeToKeysym(m_x, code, 0, 0) != sym};
    }

    // One damaged rectangle, or nothing by the deadline.
    std::optional<XRectangle> WaitForDamage(Clock::time_point deadline) {
        while (true) {
            while (XPending(m_x)) {
                XEvent event;
                XNextEvent(m_x, &event);
                const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                // The other program's damage, as it loses the focus, is not this one's.
                if (event.type == m_server.DamageNotify() && damage.damage == m_damage) {
                    return damage.area;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{ConnectionNumber(m_x), POLLIN, 0};
            ::poll(&fd, 1, int(left.count()) + 1);
        }
    }

    // Waits until the window has gone `span` without damage, so that the next key's damage is
    // its own.
    void Quiet(std::chrono::milliseconds span) {
        while (WaitForDamage(Clock::now() + span)) {
        }
    }

    Server& m_server;
    ::Display* m_x;
    std::unique_ptr<ChildProcess> m_program;
    Window m_window = None;
    Damage m_damage = 0;
};

// The lines of a UTF-16 LE lesson file as the trainer reads them: breaks of any kind, empty
// lines skipped.
std::vector<std::u16string> LessonLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        if (unit == 0xFEFF && i == 0) continue;
        if (unit == u'\r' || unit == u'\n') {
            if (!lines.back().empty()) lines.emplace_back();
        } else {
            lines.back() += unit;
        }
    }
    if (lines.back().empty()) lines.pop_back();
    for (auto& line : lines)
        while (!line.empty() && line.back() == u' ') line.pop_back();
    return lines;
}

struct Figures {
    std::vector<double> times;
    std::vector<long> areas;
    int missed = 0;
    void Add(const std::optional<Response>& response) {
        if (response) {
            times.push_back(response->milliseconds);
            areas.push_back(response->damagedPixels);
        } else {
            ++missed;
        }
    }
    long LargestArea() const {
        return areas.empty() ? 0 : *std::max_element(areas.begin(), areas.end());
    }
    long SmallestArea() const {
        return areas.empty() ? 0 : *std::min_element(areas.begin(), areas.end());
    }
    double Quantile(double q) const {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[size_t(q * double(sorted.size() - 1) + 0.5)];
    }
    void Print(const char* name) const {
        if (times.empty())
            std::printf("| %-34s | %4d | %8s | %8s | %6d |\n", name, 0, "-", "-", missed);
        else
            std::printf("| %-34s | %4zu | %5.3f ms | %5.3f ms | %6d |\n", name, times.size(),
                        Quantile(0.5), Quantile(0.9), missed);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int rightKeys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const fs::path layout = fs::path(OT_PROGRAM).parent_path() / "1";
    const auto lesson1 = LessonLines(layout / "lesson1.txt");
    const auto lesson2 = LessonLines(layout / "lesson2.txt");
    if (lesson1.size() < 2 || lesson2.empty()) {
        std::fprintf(stderr, "no lesson files in %s\n", layout.c_str());
        return 1;
    }
    Server server;
    if (!server.X()) {
        std::fprintf(stderr, "Xvfb with DAMAGE could not be started\n");
        return 1;
    }
    const fs::path base =
        fs::temp_directory_path() / ("ot-keylatency-" + std::to_string(::getpid()));

    // What each key is typed for: the figures it goes into, none for right keys beyond KEYS.
    struct Keystroke {
        char16_t ch;
        Figures* figures;
    };
    Figures floor, right, wrong, lineChange, nextEntry, resultScreen;
    std::vector<Keystroke> floorKeys, trainerKeys;
    // Lesson 1 is typed through to its end: every line's last key takes the next line, the
    // file's last key starts lesson 2. A wrong key every tenth key, never a line's first (which
    // draws nothing) nor its last.
    size_t rightPlanned = 0;
    for (size_t l = 1; l < lesson1.size(); ++l) {
        const auto& line = lesson1[l];
        for (size_t c = 0; c < line.size(); ++c) {
            const bool last = c + 1 == line.size();
            if (c > 0 && !last && trainerKeys.size() % 10 == 9)
                trainerKeys.push_back({line[c] == u'q' ? u'z' : u'q', &wrong});
            Figures* figures = &right;
            if (last)
                figures = l + 1 < lesson1.size() ? &lineChange : &nextEntry;
            else if (rightPlanned++ >= size_t(rightKeys))
                figures = nullptr;
            trainerKeys.push_back({line[c], figures});
            if (figures == &right) floorKeys.push_back({line[c], &floor});
        }
    }
    // Lesson 2 is measured: its first line ends on the result screen.
    for (size_t c = 0; c < lesson2[0].size(); ++c)
        trainerKeys.push_back(
            {lesson2[0][c], c + 1 == lesson2[0].size() ? &resultScreen : nullptr});
    while (floorKeys.size() < size_t(rightKeys)) floorKeys.push_back(floorKeys.front());

    // Both run at once and take turns in blocks of keys, so that the load of the machine falls
    // on both alike.
    fs::remove_all(base);
    {
        Subject floorProgram(server, OT_FLOOR_PROGRAM, base / "floor");
        Subject trainer(server, OT_PROGRAM, base / "trainer");
        if (!floorProgram.Ready() || !trainer.Ready()) {
            std::fprintf(stderr, "a program showed no window\n");
            return 1;
        }
        size_t nextFloor = 0, nextTrainer = 0;
        while (nextFloor < floorKeys.size() || nextTrainer < trainerKeys.size()) {
            if (nextFloor < floorKeys.size()) {
                floorProgram.Focus();
                for (int n = 0; n < 20 && nextFloor < floorKeys.size(); ++n, ++nextFloor)
                    floor.Add(floorProgram.Type(floorKeys[nextFloor].ch));
                trainer.Focus();
            }
            // Once the floor is done, the trainer's turn lasts to the end.
            for (int n = 0; n < 20 && nextTrainer < trainerKeys.size(); ++nextTrainer) {
                const Keystroke& key = trainerKeys[nextTrainer];
                const auto response = trainer.Type(key.ch);
                if (key.figures) key.figures->Add(response);
                if (key.figures == &right && nextFloor < floorKeys.size()) ++n;
            }
        }
    }
    fs::remove_all(base);

    std::printf("| measurement | keys | median | 90th percentile | no damage |\n");
    std::printf("|---|---|---|---|---|\n");
    floor.Print("floor: bare Qt widget, right key");
    right.Print("trainer: right key");
    wrong.Print("trainer: wrong key");
    lineChange.Print("trainer: last key of a line");
    nextEntry.Print("trainer: last key of lesson 1");
    resultScreen.Print("trainer: result screen");
    // A harness out of step with the trainer's line would still see damage on every key, but
    // not the large repaints where lines change.
    bool inStep = true;
    for (const Figures* big : {&lineChange, &nextEntry, &resultScreen}) {
        if (big->SmallestArea() > 4 * right.LargestArea()) continue;
        std::printf(
            "\nERROR: a line change damaged only %ld pixels, a right key up to %ld: the "
            "typing is out of step with the lesson\n",
            big->SmallestArea(), right.LargestArea());
        inStep = false;
    }
    if (!floor.times.empty() && !right.times.empty())
        std::printf("\nmedian right key / floor: %.2f\n",
                    right.Quantile(0.5) / floor.Quantile(0.5));
    return inStep ? 0 : 1;
}
