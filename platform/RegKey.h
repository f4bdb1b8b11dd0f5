#pragma once

#include <cstdint>
#include <string>

// The registry's own names, kept in a namespace of their own so that they reach only the code
// that works with keys and values (shell/'s interfaces speak of none of them).
namespace reg {

// Registry-style statuses: callers test for 0 only, and for 13 where a value had the wrong form.
using LSTATUS = long;
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_DATA = 13;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_BAD_PATHNAME = 161;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_BUSY = 170;
inline constexpr LSTATUS ERROR_WRITE_FAULT = 29;

using REGSAM = std::uint32_t;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// The one root the program uses: the current user's hive (see Hive.h for where it lives).
enum class HKEY { CurrentUser };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;

}  // namespace reg

class Hive;

// One open key of the current user's hive, or none. Opening or creating another key closes the
// one held; destruction closes it. Key paths use '\' between names and compare case-insensitively.
class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey();
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    // Fails with ERROR_FILE_NOT_FOUND when the key does not exist; never creates.
    reg::LSTATUS Open(reg::HKEY parent, const std::u16string& path,
                      reg::REGSAM access = reg::KEY_READ | reg::KEY_WRITE);
    // Opens the key, creating it and every missing key on the path.
    reg::LSTATUS Create(reg::HKEY parent, const std::u16string& path,
                        reg::REGSAM access = reg::KEY_READ | reg::KEY_WRITE);
    reg::LSTATUS Create(const CRegKey& parent, const std::u16string& path,
                        reg::REGSAM access = reg::KEY_READ | reg::KEY_WRITE);
    reg::LSTATUS Close();
    bool IsOpen() const { return !m_path.empty(); }
    const std::u16string& Path() const { return m_path; }

    // REG_DWORD of at most 4 bytes; another type gives ERROR_INVALID_DATA, yet data that fits in
    // 4 bytes still reaches `value` (callers that must keep the old value read into a scratch).
    reg::LSTATUS QueryDWORDValue(const char16_t* name, std::uint32_t& value);
    // REG_SZ or REG_EXPAND_SZ (not expanded). `chars` counts UTF-16 units with the final NUL.
    // With no buffer it returns the length needed; with one, data of odd size or without a
    // final NUL gives ERROR_INVALID_DATA, and a buffer too small gives ERROR_MORE_DATA.
    reg::LSTATUS QueryStringValue(const char16_t* name, char16_t* buffer, std::uint32_t* chars);
    reg::LSTATUS SetDWORDValue(const char16_t* name, std::uint32_t value);
    // Writes REG_SZ with its final NUL; a null text gives ERROR_INVALID_DATA and writes nothing.
    reg::LSTATUS SetStringValue(const char16_t* name, const char16_t* text);
    // Raw value access with its type, as RegQueryValueExW / RegSetValueExW. With `data` null
    // only the type and size are returned; a buffer too small gives ERROR_MORE_DATA.
    reg::LSTATUS QueryValue(const char16_t* name, std::uint32_t* type, void* data,
                            std::uint32_t* bytes);
    reg::LSTATUS SetValue(const char16_t* name, std::uint32_t type, const void* data,
                          std::uint32_t bytes);

private:
    std::u16string m_path;
    reg::REGSAM m_access = 0;
};
