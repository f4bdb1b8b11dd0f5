#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "platform/sqlite/HistoryStore.h"

// 2026-03-04 05:06:07 in local time, whatever the zone of the machine: when a test sets a bad
// store file aside, and the stamp that the set-aside file's name then ends with.
std::time_t Moment();
inline constexpr const char* kMomentStamp = ".damaged-20260304-050607";

// The typing history at `path`, for reading only with `forReading`; a failure of the test with
// the store's message when it does not open.
std::unique_ptr<HistoryStore> OpenStore(const std::string& path, bool forReading = false);
