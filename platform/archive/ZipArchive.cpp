/*
 * Lists the entries of a zip held in memory and unpacks chosen ones through libarchive.
 * OpenZipArchive walks the headers once to build the list; ReadEach starts a fresh reader on the
 * same bytes for each call, since a reader only moves forward, and hands over each wanted entry as
 * it is met. The bytes are viewed, not copied, so they must outlive the returned archive.
 */
#include "platform/archive/ZipArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <utility>

namespace {

struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

// Only zip, and no outer compression: a book is nothing else, and every other format is more
// code that outside bytes could reach.
Reader OpenReader(std::string_view bytes) {
    Reader reader(archive_read_new());
    if (!reader) return nullptr;
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return nullptr;
    return reader;
}

std::string EntryName(archive_entry* entry) {
    // The UTF-8 form can be null when the name does not convert; the raw name is then used, or an
    // empty string if that is null too.
    const char* name = archive_entry_pathname_utf8(entry);
    if (name == nullptr) name = archive_entry_pathname(entry);
    return name == nullptr ? std::string() : std::string(name);
}

class ZipArchive final : public Archive {
public:
    ZipArchive(std::string_view bytes, std::vector<ArchiveEntry> entries)
        : bytes_(bytes), entries_(std::move(entries)) {}

    const std::vector<ArchiveEntry>& Entries() const override { return entries_; }

    ArchiveError ReadEach(const std::vector<std::string>& names, std::size_t limit,
                          const EntryTaker& take, std::string& failed) override {
        std::map<std::string, std::vector<std::size_t>> wanted;
        // Names {a, b, a} give a the indexes 0 and 2 and b the index 1, so a repeated name is
        // unpacked once and taken twice.
        for (std::size_t i = 0; i < names.size(); ++i) wanted[names[i]].push_back(i);
        Reader reader = OpenReader(bytes_);
        if (!reader) return ArchiveError::Damaged;
        archive_entry* entry = nullptr;
        std::size_t total = 0;
        std::string data;  // one entry's, its room kept for the next
        int status = ARCHIVE_OK;
        // Stops as soon as nothing is wanted. Entries come in archive order, not that of `names`,
        // and a name the archive lacks is no error: its index is never taken.
        while (!wanted.empty() &&
               ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
                status == ARCHIVE_WARN)) {
            const std::string name = EntryName(entry);
            const auto at = wanted.find(name);
            if (at == wanted.end()) continue;
            data.clear();
            // The limit covers the whole call: with limit 100 and 60 bytes taken, the next entry
            // may have 40. ReadEntry fails beyond that, so the subtraction cannot wrap.
            const ArchiveError error = ReadEntry(reader.get(), entry, limit - total, data);
            if (error != ArchiveError::None) {
                failed = name;
                return error;
            }
            total += data.size();
            for (const std::size_t index : at->second) take(index, data);
            // Of two entries with one name, only the first is read.
            wanted.erase(at);
        }
        // The damage was met between entries, not in a wanted one, so `failed` is emptied.
        if (status == ARCHIVE_FATAL || status == ARCHIVE_FAILED) {
            failed.clear();
            return ArchiveError::Damaged;
        }
        return ArchiveError::None;
    }

private:
    static ArchiveError ReadEntry(archive* reader, archive_entry* entry, std::size_t limit,
                                  std::string& out) {
        if (archive_entry_is_encrypted(entry)) return ArchiveError::Encrypted;
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > std::int64_t(limit))
            return ArchiveError::TooLarge;
        // The declared size may lie: the data read is what counts against the limit.
        char buffer[65536];
        for (;;) {
            const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
            if (got == 0) return ArchiveError::None;
            // ARCHIVE_WARN is negative too, so a warning while reading data fails the entry,
            // unlike one on a header.
            if (got < 0) return ArchiveError::Damaged;
            if (out.size() + std::size_t(got) > limit) return ArchiveError::TooLarge;
            out.append(buffer, std::size_t(got));
        }
    }

    std::string_view bytes_;
    std::vector<ArchiveEntry> entries_;
};

}  // namespace

std::unique_ptr<Archive> OpenZipArchive(std::string_view bytes, ArchiveError& error) {
    error = ArchiveError::Damaged;
    Reader reader = OpenReader(bytes);
    if (!reader) return nullptr;
    std::vector<ArchiveEntry> entries;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        ArchiveEntry e;
        e.name = EntryName(entry);
        e.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
        e.directory = archive_entry_filetype(entry) == AE_IFDIR;
        e.encrypted = archive_entry_is_encrypted(entry) != 0;
        entries.push_back(std::move(e));
    }
    // A listing cut short by an error is refused whole, as is a zip without entries; `error` still
    // holds Damaged from the top.
    if (status != ARCHIVE_EOF || entries.empty()) return nullptr;
    error = ArchiveError::None;
    return std::make_unique<ZipArchive>(bytes, std::move(entries));
}
