// Loading and saving the accounts in the current user's hive. The log names this file
// "Account" too: it is the second half of the catalogue and account code.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/Account.h"
#include "diagnostics/CatchAll.h"
#include "platform/Bytes.h"
#include "platform/Hive.h"
#include "platform/Messages.h"
#include "platform/RegKey.h"
#include "platform/Translation.h"

namespace {

constexpr const char* kFunction = "QQQ::QQQ";

std::u16string Decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string AccountKeyPath(const std::u16string& registryKey, int account) {
    return registryKey + u"\\" + Decimal(account);
}

std::u16string EntryKeyPath(int account, int entry) {
    return std::u16string(kApplicationKey) + u"\\" + Decimal(account) + u"\\" + Decimal(entry);
}

// The names created one below the other when a key under the application key is missing: the
// application key's parent path, its last name, then `below`.
std::vector<std::u16string> CreationChain(std::initializer_list<std::u16string> below) {
    const std::u16string_view app(kApplicationKey);
    const std::size_t cut = app.rfind(u'\\');
    std::vector<std::u16string> chain{std::u16string(app.substr(0, cut)),
                                      std::u16string(app.substr(cut + 1))};
    chain.insert(chain.end(), below);
    return chain;
}

// Opens `path` for writing; when it is missing, creates the names of `chain` one below the
// other under HKEY_CURRENT_USER and tries again. A failed step ends the attempt.
bool OpenOrCreateForWriting(CRegKey& key, const std::u16string& path,
                            const std::vector<std::u16string>& chain) {
    if (key.Open(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE) == reg::ERROR_SUCCESS) return true;
    // Two keys in turn: each new level is created under the one made before it.
    CRegKey levels[2];
    if (levels[0].Create(reg::HKEY_CURRENT_USER, chain.front(), reg::KEY_WRITE) !=
        reg::ERROR_SUCCESS)
        return false;
    std::size_t last = 0;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const std::size_t next = i % 2;
        if (levels[next].Create(levels[last], chain[i], reg::KEY_WRITE) != reg::ERROR_SUCCESS)
            return false;
        levels[last].Close();
        last = next;
    }
    levels[last].Close();
    return key.Open(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE) == reg::ERROR_SUCCESS;
}

// The characters of a string value as stored, up to its first NUL; for data that lacks the
// final NUL (or ends in half a character) nothing past the stored bytes is taken.
bool ReadRawString(CRegKey& key, const char16_t* valueName, std::u16string& text) {
    std::uint32_t type = reg::REG_NONE;
    std::uint32_t bytes = 0;
    if (key.QueryValue(valueName, &type, nullptr, &bytes) != reg::ERROR_SUCCESS) return false;
    if (type != reg::REG_SZ && type != reg::REG_EXPAND_SZ) return false;
    std::string data(bytes, '\0');
    if (bytes > 0 && key.QueryValue(valueName, &type, data.data(), &bytes) != reg::ERROR_SUCCESS)
        return false;
    std::u16string units = Utf16FromLe(std::string_view(data).substr(0, bytes));
    units.resize(std::min(units.size(), units.find(u'\0')));
    text = std::move(units);
    return true;
}

}  // namespace

void CLevel::LoadLineIndex(int account, int entry) {
    Guarded(kAccountSource, 54, kFunction, [&] {
        CRegKey key;
        if (key.Open(reg::HKEY_CURRENT_USER, EntryKeyPath(account, entry), reg::KEY_READ) !=
            reg::ERROR_SUCCESS) {
            lineIndex = 0;
            ShowMessage(OT_TR("Message", "error loading line index"));
            return;
        }
        // A value of the wrong type may still fill the variable, so read into a scratch.
        std::uint32_t value = 0;
        if (key.QueryDWORDValue(u"LineIndex", value) == reg::ERROR_SUCCESS) lineIndex = int(value);
    });
}

void CLevel::SaveLineIndex(int account, int entry) const {
    Guarded(kAccountSource, 103, kFunction, [&] {
        CRegKey key;
        if (!OpenOrCreateForWriting(key, EntryKeyPath(account, entry),
                                    CreationChain({Decimal(account), Decimal(entry)})))
            return;
        key.SetDWORDValue(u"LineIndex", std::uint32_t(lineIndex));
    });
}

bool CAccount::Load(int account) {
    return Guarded(kAccountSource, 447, kFunction, false, [&] {
        CRegKey key;
        if (key.Open(reg::HKEY_CURRENT_USER, AccountKeyPath(registryKey, account), reg::KEY_READ) !=
            reg::ERROR_SUCCESS)
            return false;

        if (!ReadString(key, u"Name", name)) {
            ShowMessage(OT_TR("Message", "error loading account's name"));
            name = u"ErrorName";
        }
        if (!ReadString(key, u"LayoutPath", layoutPath)) {
            ShowMessage(OT_TR("Message", "error loading Layout Path"));
            layoutPath = u"0";
        }
        std::uint32_t value = 0;
        if (key.QueryDWORDValue(u"Active", value) != reg::ERROR_SUCCESS) {
            ShowMessage(OT_TR("Message", "error loading account's active flag"));
            active = 0;
        } else {
            active = value == 1 ? 1 : 0;
        }
        value = 0;
        // Kept as stored, even outside the catalogue: the view decides where such an account
        // starts, and nothing here indexes the entries with it.
        if (key.QueryDWORDValue(u"LevelId", value) != reg::ERROR_SUCCESS) {
            ShowMessage(OT_TR("Message", "error loading account's level id"));
            levelId = 0;
        } else {
            levelId = int(value);
        }
        for (int i = 0; i < LevelCount(); ++i) levels[std::size_t(i)].LoadLineIndex(account, i);
        key.Close();
        return true;
    });
}

void CAccount::Save(int account) const {
    Guarded(kAccountSource, 491, kFunction, [&] {
        CRegKey key;
        if (!OpenOrCreateForWriting(key, AccountKeyPath(registryKey, account),
                                    CreationChain({Decimal(account)})))
            return;
        key.SetDWORDValue(u"Active", active != 0 ? 1 : 0);
        key.SetDWORDValue(u"LevelId", std::uint32_t(levelId));
        key.SetStringValue(u"Name", name.c_str());
        key.SetStringValue(u"LayoutPath", layoutPath.c_str());
        for (int i = 0; i < LevelCount(); ++i) levels[std::size_t(i)].SaveLineIndex(account, i);
    });
}

bool CAccount::ReadString(CRegKey& key, const char16_t* valueName, std::u16string& text) {
    return Guarded(kAccountSource, 522, kFunction, false, [&] {
        std::uint32_t chars = 0;
        if (key.QueryStringValue(valueName, nullptr, &chars) != reg::ERROR_SUCCESS || chars == 0)
            return false;
        std::vector<char16_t> buffer(std::size_t(chars) + 1, u'\0');
        std::uint32_t room = chars + 1;
        const reg::LSTATUS status = key.QueryStringValue(valueName, buffer.data(), &room);
        if (status == reg::ERROR_INVALID_DATA) return ReadRawString(key, valueName, text);
        if (status != reg::ERROR_SUCCESS) return false;
        text = std::u16string(buffer.data());
        return true;
    });
}

bool CAccountList::LoadAll() {
    return Guarded(kAccountSource, 642, kFunction, false, [&] {
        // One working account for all: a value that Load skips keeps the previous account's.
        CAccount working(u"New name");
        int n = 0;
        for (; working.Load(n); ++n) accounts.push_back(working);
        // Only a missing key ends the list. A key that is there but could not be read (a busy
        // or failing store) must not be saved over with defaults at exit.
        CRegKey probe;
        if (probe.Open(reg::HKEY_CURRENT_USER, AccountKeyPath(working.registryKey, n),
                       reg::KEY_READ) != reg::ERROR_FILE_NOT_FOUND)
            storedUnreadable = true;
        return !accounts.empty();
    });
}

bool CAccountList::AddAccount(CAccount account) {
    return Guarded(kAccountSource, 614, kFunction, false, [&] {
        for (const CAccount& existing : accounts)
            if (existing.name == account.name) return false;
        for (CAccount& existing : accounts) {
            if (existing.active == 0) {
                existing.name = account.name;
                existing.active = account.active;
                return true;
            }
        }
        accounts.push_back(std::move(account));
        return true;
    });
}

void CAccountList::SaveAll() {
    Guarded(kAccountSource, 654, kFunction, [&] {
        if (storedUnreadable) return;
        // One transaction, so that a kill or a full disk leaves the accounts all as they were or
        // all as saved, never an entry from one save beside a position from another.
        const auto saveEach = [&] {
            for (int k = 0; k < Count(); ++k) At(k).Save(k);
            return reg::ERROR_SUCCESS;
        };
        if (Hive* hive = CurrentUserHive())
            hive->Transaction(saveEach);
        else
            saveEach();
    });
}
