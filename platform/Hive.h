#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegKey.h"

// A tree of keys holding typed values: the store behind HKEY_CURRENT_USER. Key paths are
// '\'-separated names relative to the root, and compare case-insensitively, as do value names;
// a name keeps the spelling it was created with. Values keep their type and their exact bytes.
// There is no deletion: keys and values only come and change. Implementation: SqliteHive.
class Hive {
public:
    struct Value {
        std::u16string name;  // empty for the key's default value
        std::uint32_t type = reg::REG_NONE;
        std::string data;
    };

    virtual ~Hive() = default;

    // ERROR_SUCCESS or ERROR_FILE_NOT_FOUND; a malformed path (empty name) is ERROR_BAD_PATHNAME.
    virtual reg::LSTATUS KeyExists(const std::u16string& path) = 0;
    // Creates the key and its missing ancestors, all or none; succeeds when it already exists.
    virtual reg::LSTATUS CreateKey(const std::u16string& path) = 0;
    virtual reg::LSTATUS QueryValue(const std::u16string& key, const std::u16string& name,
                                    Value& out) = 0;
    // Adds or replaces a value of an existing key; a replaced value keeps its name's spelling.
    virtual reg::LSTATUS SetValue(const std::u16string& key, const Value& value) = 0;

    // For export and import. Keys come with their stored spelling, ordered name by name so that
    // parents come before their children; values ordered by name.
    virtual reg::LSTATUS ListKeys(std::vector<std::u16string>& paths) = 0;
    virtual reg::LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) = 0;
    // Runs `apply` as one transaction: everything it wrote lands when it returns ERROR_SUCCESS,
    // nothing when it returns another status (which is then returned) or when committing fails.
    virtual reg::LSTATUS Transaction(const std::function<reg::LSTATUS()>& apply) = 0;
    // A second connection to the same store, for another thread; null where there is none.
    virtual std::unique_ptr<Hive> Reopen() { return nullptr; }
};

// The form in which two names compare equal: the letters of the Latin, Greek and Cyrillic
// alphabets folded to lower case, everything else as it is.
std::u16string FoldName(std::u16string_view name);

// The hive that HKEY_CURRENT_USER stands for, on the calling thread. The program installs it at
// start; tests install one on a temporary file; a thread that saves beside the window's installs
// a connection of its own. Without one, every key operation fails.
Hive* CurrentUserHive();
Hive* SetCurrentUserHive(Hive* hive);
