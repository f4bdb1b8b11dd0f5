#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The hive file read and written through the program's own key class, while no program runs.
class HiveFile {
public:
    explicit HiveFile(const std::string& path);
    ~HiveFile();
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    bool Ok() const { return m_hive != nullptr; }
    std::optional<std::uint32_t> Dword(const std::u16string& key, const char16_t* name);
    std::optional<std::u16string> String(const std::u16string& key, const char16_t* name);
    struct Raw {
        std::uint32_t type = 0;
        std::vector<unsigned char> bytes;
    };
    // Any value with its type and bytes.
    std::optional<Raw> Value(const std::u16string& key, const char16_t* name);
    void SetDword(const std::u16string& key, const char16_t* name, std::uint32_t value);
    void SetString(const std::u16string& key, const char16_t* name, const std::u16string& value);
    void CreateKey(const std::u16string& key);
    // Any value with its type and bytes, the key created when missing; false when it failed.
    bool SetRaw(const std::u16string& key, const char16_t* name, std::uint32_t type,
                const void* data, std::uint32_t bytes);
    // Every key with every value as "key|name|type|hex bytes", sorted.
    std::vector<std::string> Dump();

private:
    std::unique_ptr<class SqliteHive> m_hive;
    class Hive* m_previous = nullptr;
};

// The application key and an account's or an entry's key below it.
std::u16string AppKey();
std::u16string AccountKey(int account = 0);
std::u16string EntryKey(int entry, int account = 0);
