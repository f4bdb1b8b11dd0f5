// Memory and threads of the trainer one second after its first frame: a first start with the
// shipped pictures on a virtual X screen, then the process's resident set, proportional set and
// private share, what each kind of mapping holds (from /proc/PID/smaps) and every thread with
// the stack it keeps resident. Private counts the pages of a library no other process maps at
// the moment, so it falls while another Qt program runs; private dirty (written pages: heap,
// images, stacks, relocated data) is the process's own whatever else runs. The program folder
// holds the icons as an install lays it out. Usage: bench-memory [STARTS] [--no-icons]
// [--peer=NAME=PROGRAM ...] (3 starts by default; --no-icons leaves the icons out, to see what they
// cost; each --peer is another typing trainer, such as klavaro or tuxtype, started in turn with
// the trainer in every round on the same screen, with a home of its own, and read one second after
// its window shows); the tables are the last start's.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeystrokeLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/Trainer.h"

namespace fs = std::filesystem;

namespace {

struct Mapping {
    unsigned long start = 0, end = 0;
    std::string perms, path;
    long rss = 0, pss = 0, privateKiB = 0, dirty = 0, swap = 0;  // KiB
};

std::vector<Mapping> ReadSmaps(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::vector<Mapping> maps;
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        const auto dash = line.find('-');
        if (dash != std::string::npos && (colon == std::string::npos || dash < colon)) {
            Mapping m;
            std::istringstream header(line);
            std::string range, offset, device, inode;
            header >> range >> m.perms >> offset >> device >> inode;
            std::getline(header >> std::ws, m.path);
            m.start = std::stoul(range.substr(0, dash), nullptr, 16);
            m.end = std::stoul(range.substr(dash + 1), nullptr, 16);
            maps.push_back(m);
            continue;
        }
        if (maps.empty() || colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        const long value = std::atol(line.c_str() + colon + 1);
        Mapping& m = maps.back();
        if (key == "Rss")
            m.rss = value;
        else if (key == "Pss")
            m.pss = value;
        else if (key == "Private_Clean")
            m.privateKiB += value;
        else if (key == "Private_Dirty") {
            m.privateKiB += value;
            m.dirty += value;
        } else if (key == "Swap")
            m.swap = value;
    }
    return maps;
}

struct Thread {
    std::string id, name;
    unsigned long stackPointer = 0;  // 0 when the kernel does not tell
};

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<Thread> ReadThreads(pid_t pid) {
    std::vector<Thread> threads;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        Thread t{task.path().filename().string(), FirstLine(task.path() / "comm")};
        // "number args... sp pc" while in a system call, as every thread of an idle program is.
        std::istringstream fields(FirstLine(task.path() / "syscall"));
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        if (words.size() >= 3) t.stackPointer = std::stoul(words[words.size() - 2], nullptr, 16);
        threads.push_back(t);
    }
    std::sort(threads.begin(), threads.end(),
              [](const Thread& a, const Thread& b) { return std::stol(a.id) < std::stol(b.id); });
    return threads;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The length malloc maps for a block of `bytes`: its header, rounded up to pages.
unsigned long MappedLength(unsigned long bytes) {
    return (bytes + 16 + 4095) / 4096 * 4096;
}

struct Geometry {
    int width = 0, height = 0;  // the window's
    int viewHeight = 0;         // between the menu bar and the status bar; 0 when not found
};

// The window's size from xdotool, and the view's height from the screen: the bars are light, the
// view's left edge (beside a 4:3 picture, which is narrower) is black.
Geometry WindowGeometry(Trainer& trainer) {
    std::istringstream shell(
        trainer.ToolOutput({"xdotool", "getwindowgeometry", "--shell", trainer.Window()}));
    Geometry g;
    int x = 0, y = 0;
    for (std::string line; std::getline(shell, line);) {
        if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        if (line.rfind("WIDTH=", 0) == 0) g.width = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0) g.height = std::atoi(line.c_str() + 7);
    }
    const QImage screen = trainer.Session().Screenshot();
    const auto dark = [&](int row) {
        return row >= 0 && row < screen.height() && x + 1 < screen.width() &&
               qGray(screen.pixel(x + 1, row)) < 40;
    };
    int top = y, bottom = y + g.height - 1;
    while (top <= bottom && !dark(top)) ++top;
    while (bottom >= top && !dark(bottom)) --bottom;
    if (bottom > top) g.viewHeight = bottom - top + 1;
    return g;
}

// Names a large anonymous block by its size: the room reserved for the keystroke log's records, the
// picture scaled to the view's height at 4:3 (the shipped pictures are 1600 x 1200) in four or
// three bytes a pixel, or an image of the view's size, such as a backing image of it.
std::string NameImage(const Mapping& m, const Geometry& g) {
    const unsigned long length = m.end - m.start;
    if (MappedLength(KeystrokeLog::kPresetSize * sizeof(CCombination)) == length)
        return "the keystroke log's preset records (" + std::to_string(KeystrokeLog::kPresetSize) +
               ")";
    if (g.viewHeight <= 0) return {};
    const unsigned w = unsigned(g.viewHeight * 4) / 3;
    const unsigned h = unsigned(float(w) * 1200.0f / 1600.0f + 0.5f);
    const std::string size = " (" + std::to_string(w) + " x " + std::to_string(h);
    if (MappedLength(4ul * w * h) == length) return "the scaled picture" + size + ", 32-bit)";
    if (MappedLength(((3ul * w + 3) & ~3ul) * h) == length)
        return "the scaled picture" + size + ", 24-bit)";
    if (MappedLength(4ul * unsigned(g.width) * unsigned(g.viewHeight)) == length)
        return "an image of the view's size (" + std::to_string(g.width) + " x " +
               std::to_string(g.viewHeight) + ")";
    return {};
}

struct Part {
    int mappings = 0;
    long rss = 0, pss = 0, privateKiB = 0, dirty = 0;
    void Add(const Mapping& m) {
        ++mappings;
        rss += m.rss;
        pss += m.pss;
        privateKiB += m.privateKiB;
        dirty += m.dirty;
    }
};

std::string PartOf(const Mapping& m, const std::vector<Mapping>& maps, size_t index,
                   const std::vector<Thread>& threads, const std::string& program,
                   const Geometry& window) {
    const std::string& p = m.path;
    if (p == "[heap]") return "heap of the main thread (brk)";
    if (p == "[stack]") return "stack of the main thread";
    if (p == "[vdso]" || p == "[vvar]" || p == "[vsyscall]") return "kernel pages";
    if (p.rfind("/SYSV", 0) == 0 || p.find("memfd:") != std::string::npos ||
        p.rfind("/dev/shm", 0) == 0)
        return "X shared memory (Qt's backing store)";
    if (!p.empty() && p == program) return "the program";
    if (p.find(".so") != std::string::npos) return "shared libraries";
    if (p.find("/fonts/") != std::string::npos || p.find("fontconfig") != std::string::npos)
        return "font files and font caches";
    if (EndsWith(p, "-shm")) return "SQLite shared-memory index files";
    if (!p.empty()) return "other files (locale data, character conversions)";
    for (const Thread& t : threads) {
        if (t.stackPointer >= m.start && t.stackPointer < m.end)
            return "thread stacks (" + t.name + ")";
    }
    // A thread's malloc arena: aligned to its 64 MiB reservation, the rest of it inaccessible.
    const unsigned long arena = 64ul << 20;
    if (m.perms == "rw-p" && m.start % arena == 0 && index + 1 < maps.size() &&
        maps[index + 1].perms == "---p" && maps[index + 1].start == m.end &&
        maps[index + 1].end - m.start == arena)
        return "malloc arenas of other threads";
    if (m.perms == "---p") return "guard and reserved pages";
    if (m.rss >= 1024) {
        const std::string image = NameImage(m, window);
        if (!image.empty()) return image;
        return "anonymous block of " + std::to_string((m.end - m.start) >> 10) + " KiB";
    }
    return "other anonymous memory";
}

struct Figures {
    long rss = 0, pss = 0, privateKiB = 0, dirty = 0;
    int threads = 0;
};

// Prints the start's row, and with `table` what the mappings and the threads hold.
void Measure(Trainer& trainer, int start, bool table) {
    const pid_t pid = trainer.Program().Pid();
    const std::vector<Thread> threads = ReadThreads(pid);
    const std::vector<Mapping> maps = ReadSmaps(pid);
    const std::string program = fs::canonical("/proc/" + std::to_string(pid) + "/exe").string();
    const Geometry window = WindowGeometry(trainer);
    std::map<std::string, Part> parts;
    Figures all;
    all.threads = int(threads.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        const Mapping& m = maps[i];
        all.rss += m.rss;
        all.pss += m.pss;
        all.privateKiB += m.privateKiB;
        all.dirty += m.dirty;
        if (m.rss == 0) continue;
        std::string part = PartOf(m, maps, i, threads, program, window);
        if (part.rfind("thread stacks", 0) == 0) part = "thread stacks";
        parts[part].Add(m);
    }
    std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %d |\n", start, all.rss / 1024.0,
                all.pss / 1024.0, all.privateKiB / 1024.0, all.dirty / 1024.0, all.threads);
    if (!table) return;

    std::printf(
        "\nwindow %d x %d, view %d high; mappings with resident pages, by what they "
        "hold (KiB):\n",
        window.width, window.height, window.viewHeight);
    std::printf(
        "| part | mappings | resident | proportional | private | private dirty |\n"
        "|---|---|---|---|---|---|\n");
    std::vector<std::pair<std::string, Part>> sorted(parts.begin(), parts.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.rss > b.second.rss; });
    for (const auto& [name, part] : sorted) {
        std::printf("| %s | %d | %ld | %ld | %ld | %ld |\n", name.c_str(), part.mappings, part.rss,
                    part.pss, part.privateKiB, part.dirty);
    }
    std::printf("| all | %zu | %ld | %ld | %ld | %ld |\n", maps.size(), all.rss, all.pss,
                all.privateKiB, all.dirty);

    // The libraries that hold the most on their own.
    std::map<std::string, Part> libraries;
    for (const Mapping& m : maps) {
        if (m.path.find(".so") != std::string::npos && m.path != program)
            libraries[fs::path(m.path).filename().string()].Add(m);
    }
    std::vector<std::pair<std::string, Part>> libs(libraries.begin(), libraries.end());
    std::sort(libs.begin(), libs.end(), [](const auto& a, const auto& b) {
        return a.second.privateKiB > b.second.privateKiB;
    });
    std::printf("\n%zu shared objects; the ten with the most private KiB:\n", libs.size());
    std::printf(
        "| library | resident | proportional | private | private dirty |\n"
        "|---|---|---|---|---|\n");
    for (size_t i = 0; i < libs.size() && i < 10; ++i) {
        std::printf("| %s | %ld | %ld | %ld | %ld |\n", libs[i].first.c_str(), libs[i].second.rss,
                    libs[i].second.pss, libs[i].second.privateKiB, libs[i].second.dirty);
    }

    std::printf("\n%zu threads:\n| thread | name | resident stack (KiB) |\n|---|---|---|\n",
                threads.size());
    for (const Thread& t : threads) {
        long stack = -1;
        for (const Mapping& m : maps)
            if (t.stackPointer >= m.start && t.stackPointer < m.end) stack = m.rss;
        std::printf("| %s | %s | %s |\n", t.id.c_str(), t.name.c_str(),
                    stack < 0 ? "?" : std::to_string(stack).c_str());
    }
}

struct Peer {
    std::string name, program;
};

// Whether `pid` has a window shown on `display` (xdotool asked; it prints the windows it finds).
bool HasWindow(const std::string& display, pid_t pid, const fs::path& scratch) {
    const fs::path found = scratch / "windows";
    ChildProcess search({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                        {"PATH=" + EnvironmentValue("PATH"), "DISPLAY=" + display}, {},
                        found.string());
    if (!search.Started() || !search.Wait(std::chrono::seconds(5))) return false;
    return !FirstLine(found).empty();
}

// Starts the peer with a fresh home, prints its row as the trainer's is printed, and ends it.
bool MeasurePeer(XSession& session, const Peer& peer, int start) {
    TempDir home;
    const std::vector<std::string> env =
        ProgramEnvironment(home.Path(), home.Path() / ".config", home.Path(), session.Display());
    ChildProcess child({peer.program}, env, home.Path().string(), (home.Path() / "out").string());
    if (!child.Started()) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!HasWindow(session.Display(), child.Pid(), home.Path())) {
        if (std::chrono::steady_clock::now() > end || !child.Running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Figures all;
    for (const Mapping& m : ReadSmaps(child.Pid())) {
        all.rss += m.rss;
        all.pss += m.pss;
        all.privateKiB += m.privateKiB;
        all.dirty += m.dirty;
    }
    all.threads = int(ReadThreads(child.Pid()).size());
    std::printf("| %s %d | %.1f | %.1f | %.1f | %.1f | %d |\n", peer.name.c_str(), start,
                all.rss / 1024.0, all.pss / 1024.0, all.privateKiB / 1024.0, all.dirty / 1024.0,
                all.threads);
    child.Signal(SIGTERM);
    if (!child.Wait(std::chrono::seconds(5))) {
        child.Signal(SIGKILL);
        child.Wait();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 3;
    bool icons = true;
    std::vector<Peer> peers;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-icons") {
            icons = false;
        } else if (arg.rfind("--peer=", 0) == 0 && arg.find('=', 7) != std::string::npos) {
            const auto equals = arg.find('=', 7);
            peers.push_back({arg.substr(7, equals - 7), arg.substr(equals + 1)});
        } else {
            starts = std::max(1, std::atoi(argv[i]));
        }
    }
    XSession session;
    if (!session.Ok()) {
        std::fprintf(stderr, "bench-memory: Xvfb could not be started\n");
        return 1;
    }
    std::printf(
        "| start | resident (MiB) | proportional (MiB) | private (MiB) | private dirty "
        "(MiB) | threads |\n|---|---|---|---|---|---|\n");
    for (int i = 1; i <= starts; ++i) {
        Trainer trainer(session, Trainer::Options{.pictures = true, .icons = icons});
        // The program was just copied: until its pages reach the disk the system counts them as
        // dirty, and the program's own code would stand among the private dirty pages, where an
        // installed program's never is.
        if (const int fd = ::open((trainer.Bin() / "orvanta-tavrin").c_str(), O_RDONLY | O_CLOEXEC);
            fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        if (!trainer.Start()) {
            std::fprintf(stderr, "bench-memory: the frame did not appear\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Measure(trainer, i, i == starts && peers.empty());
        trainer.Exit();
        for (const Peer& peer : peers) {
            if (!MeasurePeer(session, peer, i))
                std::fprintf(stderr, "bench-memory: %s showed no window\n", peer.name.c_str());
        }
    }
    return 0;
}
