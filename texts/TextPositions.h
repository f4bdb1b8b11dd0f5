#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the learner stands in each of their own texts, kept in the settings store below the
// account's key: one key per text, named by a hash of the text's content, so that a moved or
// renamed file keeps its place and a changed one starts again; and the account's value
// "RecentTexts", the keys of the last ten texts, the latest first.

struct TextPosition {
    std::u16string key;  // "Text-" and 16 hexadecimal digits
    std::u16string title;
    std::u16string path;  // the file it was opened from; empty for a pasted text
    int lineIndex = 0;    // the line typed next
    int lineCount = 0;
    // How far the learner has got, 0 to 100.
    int Percent() const;
};

inline constexpr std::size_t kRecentTextCount = 10;

// The key a text's content is kept under: 64 bits of FNV-1a over its bytes, which tells a
// learner's texts apart without being a secret of any kind.
std::u16string TextKeyName(std::string_view content);

class TextPositions {
public:
    // `accountKey` is the account's key path below HKEY_CURRENT_USER.
    explicit TextPositions(std::u16string accountKey) : m_accountKey(std::move(accountKey)) {}

    // What is stored under `key`; nothing for a text never opened or a key that cannot be read.
    std::optional<TextPosition> Load(const std::u16string& key) const;
    // Stores the text and, when it has a path, puts it first in the recent texts; false when
    // the store refused.
    bool Save(const TextPosition& text) const;
    // The recent texts that can still be read, the latest first.
    std::vector<TextPosition> Recent() const;

private:
    std::vector<std::u16string> RecentKeys() const;

    std::u16string m_accountKey;
};
