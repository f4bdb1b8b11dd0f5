/*
 * Keeps a text's place as values in a registry key of its own below the account's key, and the
 * order of recent use as one semicolon-separated value on the account's key itself. Save writes
 * the text's own key first, then rewrites the list from what RecentKeys reads. Recent follows that
 * list back through Load, so an entry whose key is gone or damaged drops out without an error.
 * Between calls nothing but the account path is held; the store is opened anew for each operation.
 */
#include "texts/TextPositions.h"

#include <algorithm>
#include <cstdint>

#include "platform/RegKey.h"

namespace {

// Asks for the length first, then reads into a buffer of that size. `text` stays untouched on
// failure; the cut at the first NUL drops the terminator.
bool ReadString(CRegKey& key, const char16_t* name, std::u16string& text) {
    std::uint32_t chars = 0;
    if (key.QueryStringValue(name, nullptr, &chars) != reg::ERROR_SUCCESS || chars == 0)
        return false;
    std::u16string buffer(chars, u'\0');
    if (key.QueryStringValue(name, buffer.data(), &chars) != reg::ERROR_SUCCESS) return false;
    text = buffer.substr(0, buffer.find(u'\0'));
    return true;
}

// The shape TextKeyName gives: 5 characters of prefix and 16 lower-case digits. It rules out a
// backslash, which would reach another key, and a semicolon, which would split the list.
bool IsKeyName(std::u16string_view name) {
    if (name.size() != 21 || !name.starts_with(u"Text-")) return false;
    return std::ranges::all_of(name.substr(5), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

}  // namespace

int TextPosition::Percent() const {
    if (lineCount <= 0) return 0;
    // Rounds down, so 199 of 200 lines is 99 and 100 appears once lineIndex reaches lineCount. The
    // product is taken in 64 bits because 100 times a large index overflows an int.
    return int(std::clamp<long long>(100LL * lineIndex / lineCount, 0, 100));
}

std::u16string TextKeyName(std::string_view content) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : content) {
        hash ^= std::uint8_t(c);
        hash *= 0x100000001b3ull;
    }
    std::u16string name = u"Text-";
    // From the highest four bits down, so leading zeros are kept and the name has its 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4)
        name.push_back(u"0123456789abcdef"[(hash >> shift) & 0xF]);
    return name;
}

std::optional<TextPosition> TextPositions::Load(const std::u16string& key) const {
    if (!IsKeyName(key)) return std::nullopt;
    CRegKey reg;
    if (reg.Open(reg::HKEY_CURRENT_USER, m_accountKey + u"\\" + key, reg::KEY_READ) !=
        reg::ERROR_SUCCESS)
        return std::nullopt;
    TextPosition text;
    text.key = key;
    std::uint32_t line = 0;
    std::uint32_t count = 0;
    if (!ReadString(reg, u"Title", text.title) ||
        reg.QueryDWORDValue(u"LineIndex", line) != reg::ERROR_SUCCESS ||
        reg.QueryDWORDValue(u"LineCount", count) != reg::ERROR_SUCCESS)
        return std::nullopt;
    // The path may be missing: it then stays empty, as for a pasted text.
    ReadString(reg, u"Path", text.path);
    // A stored value past what an int holds is damage, not a position.
    if (line > 0x7FFFFFFFu || count > 0x7FFFFFFFu) return std::nullopt;
    text.lineIndex = int(line);
    text.lineCount = int(count);
    return text;
}

bool TextPositions::Save(const TextPosition& text) const {
    if (!IsKeyName(text.key)) return false;
    CRegKey reg;
    if (reg.Create(reg::HKEY_CURRENT_USER, m_accountKey + u"\\" + text.key) != reg::ERROR_SUCCESS)
        return false;
    bool ok = reg.SetStringValue(u"Title", text.title.c_str()) == reg::ERROR_SUCCESS;
    // `ok` stands last so that this value is written even when an earlier one failed.
    ok = reg.SetStringValue(u"Path", text.path.c_str()) == reg::ERROR_SUCCESS && ok;
    ok = reg.SetDWORDValue(u"LineIndex", std::uint32_t(std::max(0, text.lineIndex))) ==
             reg::ERROR_SUCCESS &&
         ok;
    ok = reg.SetDWORDValue(u"LineCount", std::uint32_t(std::max(0, text.lineCount))) ==
             reg::ERROR_SUCCESS &&
         ok;
    // A pasted text has no file to be chosen again: it would only push a book off the list.
    if (text.path.empty()) return ok;
    std::vector<std::u16string> keys = RecentKeys();
    // Erasing before inserting moves a known text to the front without a duplicate. A text pushed
    // off the end keeps its own key, so Load still finds its place.
    std::erase(keys, text.key);
    keys.insert(keys.begin(), text.key);
    if (keys.size() > kRecentTextCount) keys.resize(kRecentTextCount);
    std::u16string joined;
    for (const std::u16string& key : keys) joined += (joined.empty() ? u"" : u";") + key;
    CRegKey account;
    ok = account.Open(reg::HKEY_CURRENT_USER, m_accountKey) == reg::ERROR_SUCCESS &&
         account.SetStringValue(u"RecentTexts", joined.c_str()) == reg::ERROR_SUCCESS && ok;
    return ok;
}

std::vector<std::u16string> TextPositions::RecentKeys() const {
    CRegKey account;
    std::u16string joined;
    if (account.Open(reg::HKEY_CURRENT_USER, m_accountKey, reg::KEY_READ) != reg::ERROR_SUCCESS ||
        !ReadString(account, u"RecentTexts", joined))
        return {};
    std::vector<std::u16string> keys;
    std::size_t start = 0;
    while (start <= joined.size() && keys.size() < kRecentTextCount) {
        const std::size_t end = std::min(joined.find(u';', start), joined.size());
        const std::u16string key = joined.substr(start, end - start);
        if (IsKeyName(key) && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
        start = end + 1;
    }
    return keys;
}

std::vector<TextPosition> TextPositions::Recent() const {
    std::vector<TextPosition> texts;
    for (const std::u16string& key : RecentKeys())
        if (auto text = Load(key)) texts.push_back(std::move(*text));
    return texts;
}
