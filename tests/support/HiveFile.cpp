/*
 * Reads and writes a registry hive kept in an SQLite file by the same key calls the program uses.
 * The constructor installs the hive as the current user's, so whatever the other methods open
 * under HKEY_CURRENT_USER lands in this file until the destructor puts the earlier hive back. When
 * the file does not open, nothing is installed and key calls would go to the hive that was current
 * before, so Ok has to be checked first. Dump alone asks the hive object directly.
 */
#include "tests/support/HiveFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "course/Account.h"
#include "platform/Hive.h"
#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteHive.h"

namespace fs = std::filesystem;

HiveFile::HiveFile(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    m_hive = SqliteHive::Open(path).hive;
    // The earlier hive is saved only when ours is installed, and the destructor tests the same
    // condition. Objects that overlap must go in reverse order, or an older hive is put back too
    // early.
    if (m_hive) m_previous = SetCurrentUserHive(m_hive.get());
}

HiveFile::~HiveFile() {
    if (m_hive) SetCurrentUserHive(m_previous);
}

std::optional<std::uint32_t> HiveFile::Dword(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    std::uint32_t value = 0;
    if (k.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_READ) != reg::ERROR_SUCCESS)
        return std::nullopt;
    if (k.QueryDWORDValue(name, value) != reg::ERROR_SUCCESS) return std::nullopt;
    return value;
}

std::optional<std::u16string> HiveFile::String(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    if (k.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_READ) != reg::ERROR_SUCCESS)
        return std::nullopt;
    std::uint32_t chars = 0;
    // Called without a buffer, this gives only the length, which sizes the text for the second
    // call.
    if (k.QueryStringValue(name, nullptr, &chars) != reg::ERROR_SUCCESS) return std::nullopt;
    std::u16string text(chars, u'\0');
    if (k.QueryStringValue(name, text.data(), &chars) != reg::ERROR_SUCCESS) return std::nullopt;
    // The count may take in the terminator, so the text is cut at its first zero: "ab" read as 3
    // characters comes back as 2.
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    return text;
}

std::optional<HiveFile::Raw> HiveFile::Value(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    if (k.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_READ) != reg::ERROR_SUCCESS)
        return std::nullopt;
    Raw raw;
    std::uint32_t bytes = 0;
    if (k.QueryValue(name, &raw.type, nullptr, &bytes) != reg::ERROR_SUCCESS) return std::nullopt;
    raw.bytes.resize(bytes);
    if (k.QueryValue(name, &raw.type, raw.bytes.data(), &bytes) != reg::ERROR_SUCCESS)
        return std::nullopt;
    // The second call sets the count again, and the bytes kept follow that last answer.
    raw.bytes.resize(bytes);
    return raw;
}

void HiveFile::SetDword(const std::u16string& key, const char16_t* name, std::uint32_t value) {
    CRegKey k;
    if (k.Create(reg::HKEY_CURRENT_USER, key) == reg::ERROR_SUCCESS) k.SetDWORDValue(name, value);
}

bool HiveFile::SetRaw(const std::u16string& key, const char16_t* name, std::uint32_t type,
                      const void* data, std::uint32_t bytes) {
    CRegKey k;
    return k.Create(reg::HKEY_CURRENT_USER, key) == reg::ERROR_SUCCESS &&
           k.SetValue(name, type, data, bytes) == reg::ERROR_SUCCESS;
}

void HiveFile::SetString(const std::u16string& key, const char16_t* name,
                         const std::u16string& value) {
    CRegKey k;
    if (k.Create(reg::HKEY_CURRENT_USER, key) == reg::ERROR_SUCCESS)
        k.SetStringValue(name, value.c_str());
}

void HiveFile::CreateKey(const std::u16string& key) {
    CRegKey k;
    k.Create(reg::HKEY_CURRENT_USER, key);
}

// Gives each key a row of its own, "key|", so that a key without values still shows. A value of
// type 3 with the bytes 01 and ff becomes "key|name|3|01ff". Sorting makes two dumps comparable
// whatever order the hive lists things in.
std::vector<std::string> HiveFile::Dump() {
    std::vector<std::string> rows;
    if (!m_hive) return rows;
    std::vector<std::u16string> keys;
    m_hive->ListKeys(keys);
    for (const auto& key : keys) {
        std::vector<Hive::Value> values;
        m_hive->ListValues(key, values);
        rows.push_back(ToUtf8(key) + "|");
        for (const auto& v : values) {
            std::string hex;
            char byte[4];
            for (unsigned char c : v.data) std::snprintf(byte, sizeof byte, "%02x", c), hex += byte;
            rows.push_back(ToUtf8(key) + "|" + ToUtf8(v.name) + "|" + std::to_string(v.type) + "|" +
                           hex);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::u16string AppKey() {
    return kApplicationKey;
}
std::u16string AccountKey(int account) {
    return AppKey() + u"\\" + FromUtf8(std::to_string(account));
}
// Entry 3 of account 0 is the application key followed by 0 and then 3, so the account comes
// before the entry in the path although it is the second argument.
std::u16string EntryKey(int entry, int account) {
    return AccountKey(account) + u"\\" + FromUtf8(std::to_string(entry));
}
