/*
 * Reads whole files, finds the program's folder and lists .jpg names, reporting file system
 * failures through what it returns: -1, an error code, an empty path or a shorter list.
 * ReadWholeFile opens through OpenRegularFile, which settles type and size on the open descriptor,
 * and a Descriptor closes it whichever return is taken.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Closes the descriptor when the read is done, whichever way it ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

int OpenRegularFile(const fs::path& path, std::int64_t* size) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat status = {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (size) *size = std::int64_t(status.st_size);
    return fd;
}

// With the system's calls rather than a file stream: a stream would set up the C++ locale,
// whose facets touch some hundreds of KiB of the standard library at start-up for nothing.
FileReadResult ReadWholeFile(const fs::path& path, std::uint64_t maxBytes) {
    FileReadResult result;
    std::int64_t fileSize = 0;
    const Descriptor file{OpenRegularFile(path, &fileSize)};
    if (file.fd < 0) {
        result.error = FileReadError::CannotOpen;
        return result;
    }
    if (fileSize < 0) {
        result.error = FileReadError::ShortRead;
        return result;
    }
    const auto size = std::uint64_t(fileSize);
    if (size > maxBytes) {
        result.error = FileReadError::SizeTooLarge;
        return result;
    }
    try {
        result.bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        result.error = FileReadError::CannotAllocate;
        return result;
    } catch (const std::length_error&) {
        result.error = FileReadError::CannotAllocate;
        return result;
    }
    std::size_t done = 0;
    // A read may deliver less than asked, so the next continues from `done`. A signal before data
    // arrives means trying again; 0 means the file ended early, which counts as ShortRead. Bytes
    // added after the size was taken are not read.
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    if (done != result.bytes.size()) {
        result.bytes.clear();
        result.error = FileReadError::ShortRead;
    }
    return result;
}

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::string folder = exe.parent_path().native();
    // /opt/app/prog gives /opt/app/; a program in the root folder keeps its single slash.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

namespace {
std::string Lower(std::string s) {
    // tolower is undefined for most negative values, which a plain char above 0x7F can be, hence
    // the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

std::vector<std::string> ListJpgFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception, and a
    // failure midway ends the list there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= 4 && Lower(name.substr(name.size() - 4)) == ".jpg")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        // A.jpg and a.jpg are equal in lower case, so their own bytes decide: A.jpg first.
        return la != lb ? la < lb : a < b;
    });
    return names;
}
