/*
 * Builds zip archives in memory and returns them as strings. ZipFolder turns files into entries
 * and passes them to WriteZip, where libarchive does the formatting and delivers its output
 * through Append. RawZip does without the library: it writes the records itself with Le and Crc32,
 * sending local headers and data straight to the output while the central directory grows in a
 * second string that is appended at the end.
 */
#include "tests/texts/Zip.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Write callback for libarchive; out is the string passed to archive_write_open. Returning the
// full size tells the library that no bytes remain to be written.
la_ssize_t Append(archive*, void* out, const void* data, size_t size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return la_ssize_t(size);
}

// The table holds the result of eight shift steps for each byte value and is built once. Empty
// data gives 0, because the initial and the final inversion cancel out.
std::uint32_t Crc32(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data) crc = table[(crc ^ std::uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Appends the lowest bytes of value, least significant first: 0x04034b50 with 4 bytes becomes 50
// 4B 03 04. Higher bytes that do not fit are dropped.
void Le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WriteZip(const ZipEntries& entries) {
    std::string out;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // Keeps libarchive from padding the last block, which would leave extra bytes after the end of
    // the archive.
    archive_write_set_bytes_in_last_block(writer, 1);
    if (archive_write_open(writer, &out, nullptr, Append, nullptr) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const auto& [name, data] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_size(entry, la_int64_t(data.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(writer, entry);
        archive_write_data(writer, data.data(), data.size());
        archive_entry_free(entry);
    }
    // Closing writes the central directory through Append, so out is complete only after this
    // call.
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

std::string ZipFolder(const fs::path& folder) {
    ZipEntries entries;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Zip names use forward slashes on every platform, which generic_string provides.
        entries.emplace_back(fs::relative(file.path(), folder).generic_string(), bytes.str());
    }
    // Directory iteration has no fixed order, so sorting makes the archive repeatable. Plain byte
    // order would put "META-INF/..." before "mimetype", hence the first test.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if ((a.first == "mimetype") != (b.first == "mimetype")) return a.first == "mimetype";
        return a.first < b.first;
    });
    return WriteZip(entries);
}

std::string RawZip(const std::vector<RawEntry>& entries) {
    std::string out;
    std::string central;
    for (const RawEntry& e : entries) {
        const std::uint32_t size =
            e.declaredSize == 0xFFFFFFFFu ? std::uint32_t(e.data.size()) : e.declaredSize;
        // Taken before the local header is written, because the central record must point at the
        // header's first byte.
        const std::uint32_t offset = std::uint32_t(out.size());
        // Just the flag is set; the data itself is stored unchanged.
        const std::uint32_t flags = e.encrypted ? 1 : 0;
        const std::uint32_t crc = Crc32(e.data);
        Le(out, 0x04034b50, 4);
        Le(out, 20, 2);
        Le(out, flags, 2);
        Le(out, 0, 2);  // stored
        Le(out, 0, 4);  // time and date
        Le(out, crc, 4);
        Le(out, std::uint32_t(e.data.size()), 4);
        // Only this size can lie. The compressed size and the checksum above come from the real
        // data.
        Le(out, size, 4);
        Le(out, std::uint32_t(e.name.size()), 2);
        Le(out, 0, 2);
        out += e.name;
        out += e.data;

        Le(central, 0x02014b50, 4);
        Le(central, 20, 2);
        Le(central, 20, 2);
        Le(central, flags, 2);
        Le(central, 0, 2);
        Le(central, 0, 4);
        Le(central, crc, 4);
        Le(central, std::uint32_t(e.data.size()), 4);
        Le(central, size, 4);
        Le(central, std::uint32_t(e.name.size()), 2);
        Le(central, 0, 2);
        Le(central, 0, 2);
        Le(central, 0, 2);
        Le(central, 0, 2);
        Le(central, 0, 4);
        Le(central, offset, 4);
        central += e.name;
    }
    // The end record needs the place where the central directory starts, so it is noted before the
    // directory is appended.
    const std::uint32_t centralAt = std::uint32_t(out.size());
    out += central;
    Le(out, 0x06054b50, 4);
    Le(out, 0, 2);
    Le(out, 0, 2);
    Le(out, std::uint32_t(entries.size()), 2);
    Le(out, std::uint32_t(entries.size()), 2);
    Le(out, std::uint32_t(central.size()), 4);
    Le(out, centralAt, 4);
    Le(out, 0, 2);
    return out;
}
