#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

FileReadResult ReadWholeFile(const fs::path& path) {
    FileReadResult result;
    // Only regular files: opening a named pipe would wait for a writer that never comes.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        result.error = FileReadError::CannotOpen;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = FileReadError::CannotOpen;
        return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        result.error = FileReadError::ShortRead;
        return result;
    }
    // Far above any lesson or layout file, and low enough that holding a file is cheap.
    constexpr std::uint64_t kMaxBytes = std::uint64_t(16) << 20;
    if (std::uint64_t(size) > kMaxBytes) {
        result.error = FileReadError::SizeTooLarge;
        return result;
    }
    in.seekg(0, std::ios::beg);
    try {
        result.bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        result.error = FileReadError::CannotAllocate;
        return result;
    } catch (const std::length_error&) {
        result.error = FileReadError::CannotAllocate;
        return result;
    }
    in.read(result.bytes.data(), size);
    if (in.gcount() != size) {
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
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

std::vector<std::string> ListJpgFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= 4 && Lower(name.substr(name.size() - 4)) == ".jpg")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}
