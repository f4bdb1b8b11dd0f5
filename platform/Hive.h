#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RegKey.h"

// A tree of keys holding typed values: the store behind HKEY_CURRENT_USER. Key paths are
// '\'-separated and compare case-insensitively, as do value names. Values keep their type and
// their exact bytes. Implementations: SqliteHive (platform/sqlite).
class Hive {
public:
    struct Value {
        std::u16string name;
        std::uint32_t type = REG_NONE;
        std::string data;
    };

    virtual ~Hive() = default;

    virtual LSTATUS KeyExists(const std::u16string& path) = 0;
    // Creates the key and its missing ancestors; succeeds when it already exists.
    virtual LSTATUS CreateKey(const std::u16string& path) = 0;
    virtual LSTATUS QueryValue(const std::u16string& key, const std::u16string& name,
                               Value& out) = 0;
    virtual LSTATUS SetValue(const std::u16string& key, const Value& value) = 0;

    // For export and import: every key (sorted, parents before children) and its values.
    virtual LSTATUS ListKeys(std::vector<std::u16string>& paths) = 0;
    virtual LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) = 0;
    // Runs `apply` in one transaction: all of it lands, or nothing when it returns false.
    virtual LSTATUS Transaction(bool (*apply)(Hive&, void*), void* context) = 0;
};

// The hive that HKEY_CURRENT_USER stands for. The program installs it at start; tests install
// one on a temporary file. Without one, every key operation fails.
Hive* CurrentUserHive();
Hive* SetCurrentUserHive(Hive* hive);
