#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum class FileReadError { None, CannotOpen, SizeTooLarge, CannotAllocate, ShortRead };

struct FileReadResult {
    FileReadError error = FileReadError::None;
    std::string bytes;
};

// Reads a whole existing file; the four failures are told apart because the user is told which.
FileReadResult ReadWholeFile(const std::filesystem::path& path);

// The running program's folder, ending in '/', in the bytes the system names it by.
std::filesystem::path ProgramFolder();

// Names (without folder) of the entries of `folder` matching *.jpg in any letter case,
// directories included, sorted case-insensitively so that the order is stable.
std::vector<std::string> ListJpgFiles(const std::string& folder);
