#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Zip archives made for a test: with libarchive's writer (deflated, as books are), or laid out
// byte by byte, for the headers no writer would make (a size that lies, the encryption flag).

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

std::string WriteZip(const ZipEntries& entries);

// The files of a fixture folder, "mimetype" first and the rest by name, as a zip.
std::string ZipFolder(const std::filesystem::path& folder);

struct RawEntry {
    std::string name;
    std::string data;                          // stored as it is
    std::uint32_t declaredSize = 0xFFFFFFFFu;  // the uncompressed size the headers claim; all
                                               // ones means the data's own size
    bool encrypted = false;
};
std::string RawZip(const std::vector<RawEntry>& entries);
