#pragma once

#include <ctime>
#include <optional>
#include <string>

// Which file a path named when it was judged, so that a file another copy of the program has
// replaced since is not moved in its place.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path);

// A file that does not even begin as an SQLite database. Told apart before SQLite opens it as a
// database, as SQLite deletes the journal files beside a file it cannot read; an empty file is a
// new store. Safe while this process has the file open: see the definition.
bool NotADatabase(const std::string& path);

// Moves the file at `path` and its journal files to "<path>.damaged-YYYYMMDD-HHMMSS" (local time
// `now`; a number is added rather than replace an earlier kept file). Returns the kept name, or
// empty when the file could not be moved.
std::string SetAside(const std::string& path, std::time_t now);
