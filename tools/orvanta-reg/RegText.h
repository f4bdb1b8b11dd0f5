#pragma once

#include <string>

#include "platform/Hive.h"

// The hive as registry export text ("Windows Registry Editor Version 5.00"), and back.
// Writing gives UTF-8 with LF line ends; reading takes UTF-8 (with or without a byte order mark)
// and UTF-16 LE with its byte order mark, with LF or CRLF line ends. Only HKEY_CURRENT_USER is
// known; deleting keys or values ("[-...]", "=-") is not supported.

struct RegTextError {
    int line = 0;  // 1-based; 0 when the error belongs to no line
    std::string message;
};

// Writes the key `root` and everything below it, or the whole hive when `root` is empty.
// False, with `error`, when the key does not exist, a name cannot be read back by import (it
// holds a NUL or a line break), or the hive fails.
bool ExportRegText(Hive& hive, const std::u16string& root, std::string& text, RegTextError& error);

// Reads `bytes` completely and only then writes it into the hive in one transaction: on any
// error nothing is changed.
bool ImportRegText(Hive& hive, const std::string& bytes, RegTextError& error);
