#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A zip archive held in memory, as far as a book needs it: the names of its entries and the
// bytes of the ones asked for. Nothing is written to disk, so a name that points outside the
// archive can do no harm here; the reader above decides what such a name means.

struct ArchiveEntry {
    std::string name;
    std::int64_t size = -1;  // as the archive declares it; -1 when it does not say
    bool directory = false;
    bool encrypted = false;
};

enum class ArchiveError { None, Damaged, Encrypted, TooLarge };

class Archive {
public:
    virtual ~Archive() = default;
    // Every entry, in the order the archive stores them.
    virtual const std::vector<ArchiveEntry>& Entries() const = 0;
    // The whole data of each entry named, one entry at a time in the order the archive stores
    // them, as `take(i, bytes)` for names[i]; the bytes last only for the call, so that no more
    // than one entry is held at once. All together no more than `limit` bytes; an entry that is
    // not there is not handed over. An error stops the reading there, after what was handed
    // over already, and `failed` names the entry that failed (empty when it was the archive).
    using EntryTaker = std::function<void(std::size_t index, std::string_view bytes)>;
    virtual ArchiveError ReadEach(const std::vector<std::string>& names, std::size_t limit,
                                  const EntryTaker& take, std::string& failed) = 0;
};

// Opens the archive over `bytes`, which must outlive it; nothing with `error` set when the
// bytes are no archive it can read.
using ArchiveOpener = std::unique_ptr<Archive> (*)(std::string_view bytes, ArchiveError& error);
