#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class FileReadError { None, CannotOpen, SizeTooLarge, CannotAllocate, ShortRead };

struct FileReadResult {
    FileReadError error = FileReadError::None;
    std::string bytes;
};

// Opens an existing regular file for reading, by the path's own bytes, and tells its size; -1 for
// anything else. A named pipe is refused, never waited on. The caller closes the descriptor.
int OpenRegularFile(const std::filesystem::path& path, std::int64_t* size = nullptr);

// Far above any lesson or layout file, and low enough that holding a file is cheap.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t(16) << 20;

// Reads a whole existing file of at most `maxBytes`; the four failures are told apart because
// the user is told which.
FileReadResult ReadWholeFile(const std::filesystem::path& path,
                             std::uint64_t maxBytes = kMaxReadFileBytes);

// The running program's folder, ending in '/', in the bytes the system names it by.
std::filesystem::path ProgramFolder();

// Names (without folder) of the entries of `folder` matching *.jpg in any letter case,
// directories included, sorted case-insensitively so that the order is stable.
std::vector<std::string> ListJpgFiles(const std::string& folder);
