/*
 * Turns a course into bytes and puts them on disk as one folder. WriteCourseFolder encodes each
 * file's lines into a new sibling folder and touches an existing folder only once all of them are
 * written. A failure up to then removes the sibling and is passed on to the caller.
 */
#include "courseware/CourseFolder.h"

#include <fstream>
#include <random>

namespace courseware {
namespace fs = std::filesystem;

std::string EncodeLines(const std::vector<Text>& lines) {
    std::string out = "\xFF\xFE";
    auto unit = [&](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    for (const Text& line : lines) {
        for (const char32_t c : line) {
            // A code point above 0xFFFF takes two units: U+1F600 leaves 0xF600, whose upper bits
            // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
            if (c >= 0x10000) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(c);
            }
        }
        unit(U'\r');
        unit(U'\n');
    }
    return out;
}

namespace {

fs::path Beside(const fs::path& folder, const char* what) {
    std::random_device random;
    return folder.parent_path() / (folder.filename().string() + what + std::to_string(random()));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show in the stream's state only
    // after it.
    out.close();
    if (!out) {
        throw fs::filesystem_error("cannot write", path, std::make_error_code(std::errc::io_error));
    }
}

}  // namespace

void WriteCourseFolder(const CourseFiles& files, const fs::path& folder) {
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path());
    const fs::path fresh = Beside(folder, ".new-");
    fs::create_directory(fresh);
    try {
        for (const auto& [name, lines] : files) WriteFile(fresh / name, EncodeLines(lines));
        if (fs::exists(folder)) {
            const fs::path old = Beside(folder, ".old-");
            fs::rename(folder, old);
            fs::rename(fresh, folder);
            fs::remove_all(old);
        } else {
            fs::rename(fresh, folder);
        }
    } catch (...) {
        // The error_code overload keeps a failed cleanup from replacing the error being rethrown.
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        throw;
    }
}

}  // namespace courseware
