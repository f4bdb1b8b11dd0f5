#include "history/ExportTarget.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

// The descriptor a name of the standard streams stands for, as a shell reads these names.
std::optional<int> StreamDescriptor(const std::string& path) {
    if (path == "-" || path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (std::string_view front : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.size() <= front.size() || path.compare(0, front.size(), front) != 0) continue;
        int fd = 0;
        for (char c : std::string_view(path).substr(front.size())) {
            if (c < '0' || c > '9' || fd > 100000) return std::nullopt;
            fd = fd * 10 + (c - '0');
        }
        return fd;
    }
    return std::nullopt;
}

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor of this process that is open on the file `st` describes, or -1.
int OwnDescriptorOf(const struct stat& st) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
        struct stat open {};
        if (::fstat(int(fd), &open) == 0 && open.st_dev == st.st_dev && open.st_ino == st.st_ino) {
            found = int(fd);
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// The first bytes of a file. One this process holds open already (a store's database or journal,
// the hive's among them) is read through the descriptor that is there: closing a descriptor of
// our own would release every POSIX lock the process holds on the file, those of its SQLite
// connections too, and another copy of the program would then delete their journal.
ssize_t ReadHead(const std::string& path, const struct stat& st, unsigned char* head,
                 std::size_t bytes) {
    if (const int own = OwnDescriptorOf(st); own >= 0) return ::pread(own, head, bytes, 0);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t n = ::read(fd, head, bytes);
    ::close(fd);
    return n;
}

// The history, its journals, or a file that begins as an SQLite database or journal does.
bool IsDatabase(const std::string& path, const struct stat& st, const std::string& history) {
    if (!history.empty())
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (SameFile(st, history + suffix)) return true;
    std::array<unsigned char, 16> head{};
    const ssize_t n = ReadHead(path, st, head.data(), head.size());
    if (n >= 16 && std::memcmp(head.data(), "SQLite format 3", 16) == 0) return true;
    const unsigned char wal[] = {0x37, 0x7f, 0x06};
    if (n >= 4 && std::memcmp(head.data(), wal, 3) == 0 && (head[3] == 0x82 || head[3] == 0x83))
        return true;
    const unsigned char journal[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    return n >= 8 && std::memcmp(head.data(), journal, 8) == 0;
}

std::string RandomPart() {
    std::array<unsigned char, 8> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        // Without the kernel's randomness the name is still made with O_EXCL, so it is only
        // guessable, never followed.
        const auto t = std::uint64_t(std::time(nullptr)) ^ (std::uint64_t(::getpid()) << 32);
        std::memcpy(bytes.data(), &t, bytes.size());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A write that a closed pipe answers with EPIPE rather than with a signal that ends the process.
ssize_t WriteNoSignal(int fd, const char* data, std::size_t size) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none{};
        sigtimedwait(&pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

}  // namespace

std::unique_ptr<ExportTarget> ExportTarget::Open(const std::string& path,
                                                 const std::string& history, ExportFailure& failure,
                                                 const std::atomic<bool>* cancel) {
    failure = {};
    failure.path = path;
    const auto fail = [&](ExportFailure::Kind kind, int error) -> std::unique_ptr<ExportTarget> {
        failure.kind = kind;
        if (error) failure.why = std::strerror(error);
        return nullptr;
    };
    std::unique_ptr<ExportTarget> target(new ExportTarget());
    target->m_path = path;
    target->m_failure.path = path;
    if (path.empty()) return fail(ExportFailure::Kind::System, ENOENT);

    if (const std::optional<int> fd = StreamDescriptor(path)) {
        if (::fcntl(*fd, F_GETFD) < 0) return fail(ExportFailure::Kind::System, errno);
        target->m_fd = *fd;
        target->m_ownFd = false;
        return target;
    }

    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(ExportFailure::Kind::System, errno);
    if (exists && S_ISLNK(st.st_mode)) {
        // A link is followed only to a stream; a file is never replaced through one.
        struct stat end {};
        if (::stat(path.c_str(), &end) != 0 || !(S_ISFIFO(end.st_mode) || S_ISCHR(end.st_mode)))
            return fail(ExportFailure::Kind::NotRegular, 0);
        st = end;
    }
    if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        int fd = -1;
        if (cancel && S_ISFIFO(st.st_mode)) {
            // Opening a pipe for writing waits for a reader, and a cancel could not end the wait.
            while ((fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)) < 0 &&
                   errno == ENXIO && !cancel->load()) {
                const timespec pause{0, 50'000'000};
                nanosleep(&pause, nullptr);
            }
            if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        } else {
            fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        }
        if (fd < 0) return fail(ExportFailure::Kind::System, errno);
        struct stat opened {};
        // What was opened may have been put there since it was looked at.
        if (::fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
            ::close(fd);
            return fail(ExportFailure::Kind::NotRegular, 0);
        }
        target->m_fd = fd;
        return target;
    }
    if (exists && !S_ISREG(st.st_mode)) return fail(ExportFailure::Kind::NotRegular, 0);
    if (exists && IsDatabase(path, st, history)) return fail(ExportFailure::Kind::Database, 0);
    if (!exists && !path.empty() && path.back() == '/')
        return fail(ExportFailure::Kind::NotRegular, 0);

    const std::string folder = FolderOf(path);
    const std::string base = path.substr(path.find_last_of('/') + 1);
    for (int attempt = 0; attempt < 16 && target->m_fd < 0; ++attempt) {
        std::string temp = folder + "/." + base + "." + RandomPart() + ".tmp";
        // Within NAME_MAX, whatever the target's name.
        if (base.size() > 200) temp = folder + "/.export." + RandomPart() + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(ExportFailure::Kind::System, errno);
        }
        target->m_fd = fd;
        target->m_temp = std::move(temp);
    }
    if (target->m_fd < 0) return fail(ExportFailure::Kind::System, EEXIST);
    if (exists) {
        // The new file is what the old one was to its owner and group; the umask plays no part.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            (void)!::fchown(target->m_fd, st.st_uid, st.st_gid);
        if (::fchmod(target->m_fd, st.st_mode & 07777) != 0)
            return fail(ExportFailure::Kind::System, errno);
    }
    return target;
}

ExportTarget::~ExportTarget() {
    if (m_fd >= 0 && m_ownFd) ::close(m_fd);
    if (!m_temp.empty() && !m_committed) ::unlink(m_temp.c_str());
}

bool ExportTarget::Fail(int error) {
    m_failure.kind = ExportFailure::Kind::System;
    m_failure.why = std::strerror(error);
    return false;
}

bool ExportTarget::Write(std::string_view bytes) {
    if (m_failure.kind != ExportFailure::Kind::None || m_finished) return false;
    m_buffer += bytes;
    return m_buffer.size() < kBufferBytes || Flush();
}

bool ExportTarget::Flush() {
    std::size_t done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n = WriteNoSignal(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    m_buffer.clear();
    return true;
}

bool ExportTarget::Finish() {
    if (m_finished) return m_failure.kind == ExportFailure::Kind::None;
    if (m_failure.kind != ExportFailure::Kind::None || !Flush()) return false;
    m_finished = true;
    if (IsStream()) return true;
    if (::fsync(m_fd) != 0) return Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) return Fail(errno);
    return true;
}

bool ExportTarget::Commit() {
    if (!Finish()) return false;
    if (IsStream() || m_committed) return true;
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) return Fail(errno);
    m_committed = true;
    // The new name itself reaches the disk.
    const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
