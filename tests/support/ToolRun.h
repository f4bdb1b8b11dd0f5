#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// What a command-line tool of ours printed and returned.
struct ToolResult {
    int code = -1;  // -1 when it could not be started or did not exit
    std::string out, err;
};

// Runs `program` with `args`, standard input empty, its output caught in files of `dir`.
ToolResult RunTool(const std::string& program, const TempDir& dir, std::vector<std::string> args);
