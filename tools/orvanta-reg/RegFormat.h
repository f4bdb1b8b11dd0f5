#pragma once

#include <string>
#include <string_view>

#include "platform/Hive.h"

// What writing and reading the registry export text share: the header line, the one root key,
// the quoting of names and strings, and the words for a failing hive.
namespace regtext {

inline constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
inline constexpr const char* kRoot = "HKEY_CURRENT_USER";

// `text` in double quotes, with backslash and quote escaped by a backslash.
std::string Quoted(std::u16string_view text);

std::string StatusText(reg::LSTATUS status);

}  // namespace regtext
