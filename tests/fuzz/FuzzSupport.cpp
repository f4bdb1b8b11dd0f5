/*
 * Gives fuzz targets one scratch folder per process, helpers for files and the log in it, and a
 * way to stop on a failed check. The folder and its log are set up by the first call that needs a
 * scratch path and then reused.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "diagnostics/HtmlLog.h"
#include "tests/support/TempDir.h"

namespace {

// The folder, and the log sent into it as soon as the folder exists: before any target can use
// a scratch file, so before anything it runs can write to the log.
struct ScratchFolder {
    // Must stay above `log`, which is opened inside this folder and has to be destroyed before it.
    TempDir dir;
    std::unique_ptr<CHtmlLog> log;
    ScratchFolder() : log(std::make_unique<CHtmlLog>(dir.File("Log.html"))) {
        SetCurrentLog(log.get());
    }
};

TempDir& Scratch() {
    static ScratchFolder folder;
    return folder.dir;
}

}  // namespace

std::string ScratchPath(const std::string& name) {
    return Scratch().File(name);
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Catches a failed open as well, since the stream then stays in its failed state through the
    // write.
    if (!out) Fail("cannot write the scratch file " + path);
}

void RemoveFile(const std::string& path) {
    // With an error code, a missing file or a failed removal passes silently instead of throwing.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

std::uintmax_t LogSize() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(ScratchPath("Log.html"), ec);
    // A log that cannot be measured counts as empty, so reading from this offset starts at the
    // beginning.
    return ec ? 0 : size;
}

std::string ReadLogFrom(std::uintmax_t from) {
    std::ifstream in(ScratchPath("Log.html"), std::ios::binary);
    in.seekg(std::streamoff(from));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    // Ends the process abnormally, which a fuzzer records as a crash for the current input.
    std::abort();
}

std::string Escaped(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'\\') {
            out += char(c);
        } else {
            // Six characters and the terminating zero fit, as a char16_t never needs more than
            // four hex digits.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
            out += buf;
        }
    }
    return out;
}
