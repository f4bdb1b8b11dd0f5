/*
 * Reads and writes typed values under one key of the current user's hive. An open key is only a
 * path and an access mask: Open and Create set both once the hive has accepted the path, Close
 * clears both, and an empty path means no key is held. The mask is tested here, before the hive is
 * asked for a value. The DWORD and string setters go through SetValue and QueryDWORDValue through
 * QueryValue, while QueryStringValue reads the hive itself.
 */
#include "platform/RegKey.h"

#include <algorithm>
#include <cstring>

#include "platform/Bytes.h"
#include "platform/Hive.h"

namespace {

// The access bits that KEY_READ and KEY_WRITE are made of.
constexpr reg::REGSAM kQueryValue = 0x0001;
constexpr reg::REGSAM kSetValue = 0x0002;
constexpr reg::REGSAM kCreateSubKey = 0x0004;

// A null name stands for the empty name; building a string from a null pointer is undefined.
std::u16string ValueName(const char16_t* name) {
    return name ? std::u16string(name) : u"";
}

}  // namespace

CRegKey::~CRegKey() {
    Close();
}

reg::LSTATUS CRegKey::Close() {
    m_path.clear();
    m_access = 0;
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::Open(reg::HKEY, const std::u16string& path, reg::REGSAM access) {
    // The key held is let go first, so a failed open never leaves an older key to write into.
    Close();
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    if (path.empty()) return reg::ERROR_BAD_PATHNAME;
    // Path and mask are set only after this succeeds, so a failure leaves the object closed.
    const reg::LSTATUS status = hive->KeyExists(path);
    if (status != reg::ERROR_SUCCESS) return status;
    m_path = path;
    m_access = access;
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::Create(reg::HKEY, const std::u16string& path, reg::REGSAM access) {
    Close();
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    if (path.empty()) return reg::ERROR_BAD_PATHNAME;
    const reg::LSTATUS status = hive->CreateKey(path);
    if (status != reg::ERROR_SUCCESS) return status;
    m_path = path;
    m_access = access;
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::Create(const CRegKey& parent, const std::u16string& path,
                             reg::REGSAM access) {
    // `parent` may be this very key: take what is needed before closing.
    const std::u16string parentPath = parent.m_path;
    const reg::REGSAM parentAccess = parent.m_access;
    Close();
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    if (parentPath.empty()) return reg::ERROR_INVALID_HANDLE;
    // An empty path opens the parent's own key again under the new access; otherwise parent A\B
    // and path C give A\B\C.
    const std::u16string full = path.empty() ? parentPath : parentPath + u'\\' + path;
    reg::LSTATUS status = hive->KeyExists(full);
    if (status == reg::ERROR_FILE_NOT_FOUND) {
        // The parent's mask matters only when the key is missing: an existing one opens without
        // the create bit.
        if (!(parentAccess & kCreateSubKey)) return reg::ERROR_ACCESS_DENIED;
        status = hive->CreateKey(full);
    }
    if (status != reg::ERROR_SUCCESS) return status;
    m_path = full;
    m_access = access;
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::QueryValue(const char16_t* name, std::uint32_t* type, void* data,
                                 std::uint32_t* bytes) {
    if (!IsOpen()) return reg::ERROR_INVALID_HANDLE;
    if (!(m_access & kQueryValue)) return reg::ERROR_ACCESS_DENIED;
    if (data && !bytes) return reg::ERROR_INVALID_PARAMETER;
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    Hive::Value value;
    const reg::LSTATUS status = hive->QueryValue(m_path, ValueName(name), value);
    if (status != reg::ERROR_SUCCESS) return status;
    if (type) *type = value.type;
    const auto size = std::uint32_t(value.data.size());
    if (data) {
        // Too small a buffer is left untouched, while the type and the needed size still go back,
        // so the caller can retry.
        if (*bytes < size) {
            *bytes = size;
            return reg::ERROR_MORE_DATA;
        }
        std::memcpy(data, value.data.data(), size);
    }
    if (bytes) *bytes = size;
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::SetValue(const char16_t* name, std::uint32_t type, const void* data,
                               std::uint32_t bytes) {
    if (!IsOpen()) return reg::ERROR_INVALID_HANDLE;
    if (!(m_access & kSetValue)) return reg::ERROR_ACCESS_DENIED;
    // Null data with 0 bytes is accepted and stores an empty value.
    if (!data && bytes != 0) return reg::ERROR_INVALID_PARAMETER;
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    Hive::Value value{ValueName(name), type,
                      data ? std::string(static_cast<const char*>(data), bytes) : std::string()};
    return hive->SetValue(m_path, value);
}

reg::LSTATUS CRegKey::QueryDWORDValue(const char16_t* name, std::uint32_t& value) {
    std::uint32_t type = reg::REG_NONE;
    unsigned char bytes[4];
    std::uint32_t size = sizeof bytes;
    const reg::LSTATUS status = QueryValue(name, &type, bytes, &size);
    // A value over 4 bytes ends here with ERROR_MORE_DATA, leaving `value` as it was.
    if (status != reg::ERROR_SUCCESS) return status;
    // As the platform does, the stored bytes land on the variable's low-order bytes whatever the
    // type; bytes the value does not have keep what the variable held.
    std::string merged = Le32Bytes(value);
    // `size` is now the stored length, 0 to 4. With `value` 0x11223344 and stored bytes AA BB, 44
    // 33 22 11 becomes AA BB 22 11, which reads as 0x1122BBAA.
    merged.replace(0, size, reinterpret_cast<const char*>(bytes), size);
    value = ReadLe32(merged);
    return type == reg::REG_DWORD ? reg::ERROR_SUCCESS : reg::ERROR_INVALID_DATA;
}

reg::LSTATUS CRegKey::QueryStringValue(const char16_t* name, char16_t* buffer,
                                       std::uint32_t* chars) {
    if (!chars) return reg::ERROR_INVALID_PARAMETER;
    // The capacity is saved before the count is zeroed; from here on, every failure but
    // ERROR_MORE_DATA reports 0 units.
    const std::uint32_t room = *chars;
    *chars = 0;
    if (!IsOpen()) return reg::ERROR_INVALID_HANDLE;
    if (!(m_access & kQueryValue)) return reg::ERROR_ACCESS_DENIED;
    Hive* hive = CurrentUserHive();
    if (!hive) return reg::ERROR_INVALID_HANDLE;
    Hive::Value value;
    const reg::LSTATUS status = hive->QueryValue(m_path, ValueName(name), value);
    if (status != reg::ERROR_SUCCESS) return status;
    if (value.type != reg::REG_SZ && value.type != reg::REG_EXPAND_SZ)
        return reg::ERROR_INVALID_DATA;
    const std::size_t size = value.data.size();
    // Rounded up, so that a buffer of this length always holds the data (odd sizes included).
    const auto needed = std::uint32_t((size + 1) / 2);
    if (!buffer) {
        *chars = needed;
        return reg::ERROR_SUCCESS;
    }
    // Compared in bytes: 5 stored bytes need 3 units, as 2 units hold only 4.
    if (std::size_t(room) * 2 < size) {
        *chars = needed;
        return reg::ERROR_MORE_DATA;
    }
    const std::u16string units = Utf16FromLe(value.data);
    std::copy(units.begin(), units.end(), buffer);
    // Empty data succeeds with a count of 0, and must leave before the next test, where size / 2 -
    // 1 would wrap around.
    if (size == 0) {
        if (room > 0) buffer[0] = u'\0';
        return reg::ERROR_SUCCESS;
    }
    // The odd-size test comes first, so a size of 1 never reaches the index, which would wrap too.
    // On this failure the units are already in the buffer, but the count stays 0.
    if (size % 2 != 0 || buffer[size / 2 - 1] != u'\0') return reg::ERROR_INVALID_DATA;
    *chars = std::uint32_t(size / 2);
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS CRegKey::SetDWORDValue(const char16_t* name, std::uint32_t value) {
    const std::string bytes = Le32Bytes(value);
    return SetValue(name, reg::REG_DWORD, bytes.data(), std::uint32_t(bytes.size()));
}

reg::LSTATUS CRegKey::SetStringValue(const char16_t* name, const char16_t* text) {
    if (!text) return reg::ERROR_INVALID_DATA;
    const std::size_t length = std::char_traits<char16_t>::length(text);
    // The extra unit is the final NUL that QueryStringValue insists on: "ab" is stored as 3 units,
    // 6 bytes.
    const std::string bytes = Utf16ToLe(std::u16string_view(text, length + 1));
    return SetValue(name, reg::REG_SZ, bytes.data(), std::uint32_t(bytes.size()));
}
