#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a catalogue entry runs; the value becomes the view's mode.
enum LevelKind : int { KindSequential = 1, KindMeasured = 2 };

// One entry of the course catalogue.
class CLevel {
public:
    CLevel();

    int kind = 0;
    std::u16string fileStem;
    int lineIndex = 0;
    std::u16string title;
    int requiredSpeed = 0;

    // Read and write LineIndex of entry `entry` of account `account` in the current user's hive.
    void LoadLineIndex(int account, int entry);
    void SaveLineIndex(int account, int entry) const;

    bool operator==(const CLevel&) const = default;
};

class CRegKey;

// A layout path that names a keyboard the desktop describes rather than a folder beside the
// program: this prefix and the keyboard's name, as in "xkb:de(neo)". Its folder is built for it
// under the user's data folder.
inline constexpr std::u16string_view kKeyboardLayoutPrefix = u"xkb:";

// One learner: the catalogue with their positions, the current entry and the layout folder.
class CAccount {
public:
    explicit CAccount(const std::u16string& accountName);

    std::vector<CLevel> levels;
    int levelId = 0;
    std::u16string layoutPath;
    std::u16string registryKey;
    std::u16string name;
    int active = 1;

    int LevelCount() const { return int(levels.size()); }
    // A copy of entry `index`; an index outside the catalogue gives entry 0's copy.
    CLevel GetLevel(int index) const;
    void SetLineIndex(int index, int value);

    bool Load(int account);
    void Save(int account) const;
    bool ReadString(CRegKey& key, const char16_t* valueName, std::u16string& text);

    bool operator==(const CAccount&) const = default;
};

// The application key under HKEY_CURRENT_USER.
inline constexpr const char16_t* kApplicationKey = u"Software\\Orvanta\\Orvanta Tavrin";

class CAccountList {
public:
    std::vector<CAccount> accounts;
    // Set by LoadAll when an account key exists but could not be read; SaveAll then writes
    // nothing, so what is stored is not replaced by defaults.
    bool storedUnreadable = false;

    bool LoadAll();
    bool AddAccount(CAccount account);
    // Saves every account under its index, all in one transaction of the hive.
    void SaveAll();

    int Count() const { return int(accounts.size()); }
    // Throws std::out_of_range outside the list, which the caller's catch-all logs.
    CAccount& At(int index) { return accounts.at(std::size_t(index)); }
    const CAccount& At(int index) const { return accounts.at(std::size_t(index)); }

    bool operator==(const CAccountList&) const = default;
};
