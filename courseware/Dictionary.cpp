#include "courseware/Dictionary.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace courseware {
namespace {

bool UsableWord(const Text& word) {
    if (word.empty() || !IsLetter(word.front()) || !IsLetter(word.back())) return false;
    return std::all_of(word.begin(), word.end(),
                       [](char32_t c) { return IsLetter(c) || c == U'\'' || c == U'-'; });
}

// Words kept once each, shortest first, the dictionary's order kept among equals.
std::vector<Text> Ordered(std::vector<Text> words) {
    std::unordered_set<Text> seen;
    seen.reserve(words.size());
    words.erase(
        std::remove_if(words.begin(), words.end(),
                       [&](const Text& w) { return !UsableWord(w) || !seen.insert(w).second; }),
        words.end());
    std::stable_sort(words.begin(), words.end(),
                     [](const Text& a, const Text& b) { return a.size() < b.size(); });
    return words;
}

std::vector<std::string_view> ByteLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t to = bytes.find('\n', from);
        if (to == std::string_view::npos) to = bytes.size();
        std::string_view line = bytes.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = to + 1;
    }
    return lines;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The name iconv knows for a hunspell encoding; empty for one that is not a plain charset name,
// so that what an .aff says can never pick a conversion module by path or flag.
std::string IconvName(const std::string& encoding) {
    const std::string upper = Upper(encoding);
    if (upper.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.:") != std::string::npos)
        return {};
    std::string_view name = upper;
    if (name.starts_with("MICROSOFT-")) name.remove_prefix(10);
    if (name == "TIS620-2533") return "TIS-620";
    return std::string(name);
}

// One word's bytes in a legacy encoding, through glibc's iconv.
class Decoder {
public:
    // An empty name would be the locale's charset to iconv: no decoder at all.
    explicit Decoder(const std::string& encoding) {
        const std::string name = IconvName(encoding);
        if (name.empty()) return;
        iconv_t cd = iconv_open("UTF-32LE", name.c_str());
        // iconv_open's failure is (iconv_t)-1.
        if (reinterpret_cast<std::intptr_t>(cd) != -1) m_cd = cd;
    }
    ~Decoder() {
        if (m_cd) iconv_close(*m_cd);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    bool Usable() const { return m_cd.has_value(); }

    // Nothing for bytes that are not text in the encoding.
    std::optional<Text> Decode(const std::string& bytes) {
        iconv(*m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string in = bytes;
        std::string out(in.size() * 4 + 16, '\0');
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        if (iconv(*m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(*m_cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        Text text;
        for (const char* p = out.data(); p + 4 <= outPtr; p += 4) {
            const auto byte = [&](int i) {
                return static_cast<char32_t>(static_cast<unsigned char>(p[i]));
            };
            text.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        }
        return text;
    }

private:
    std::optional<iconv_t> m_cd;
};

}  // namespace

std::string HunspellEncoding(std::string_view aff) {
    for (std::string_view line : ByteLines(aff)) {
        if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.size() < 4 || line.substr(0, 4) != "SET ") continue;
        line.remove_prefix(4);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        const std::size_t end = line.find_first_of(" \t\r\v\f");
        return std::string(line.substr(0, end));
    }
    return "ISO8859-1";
}

std::vector<Text> ReadHunspellWords(std::string_view dic, const std::string& encoding) {
    const std::string name = Upper(encoding);
    const bool utf8 = name == "UTF-8" || name == "UTF8";
    std::optional<Decoder> decoder;
    if (!utf8) {
        decoder.emplace(encoding);
        if (!decoder->Usable()) return {};
    }
    std::vector<Text> words;
    const std::vector<std::string_view> lines = ByteLines(dic);
    // The first line is the count of words; a file without one starts with a word.
    const bool counted = !lines.empty() && !lines[0].empty() &&
                         lines[0].find_first_not_of("0123456789 \t") == std::string_view::npos;
    for (std::size_t i = counted ? 1 : 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // A slash escaped with a backslash belongs to the word; the first plain one starts the
        // flags, a tab or space the morphological fields.
        std::string word;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (c == '\\' && k + 1 < line.size() && line[k + 1] == '/') {
                word.push_back('/');
                ++k;
            } else if (c == '/' || c == '\t' || c == ' ') {
                break;
            } else {
                word.push_back(c);
            }
        }
        if (utf8) {
            words.push_back(FromUtf8(word));
        } else if (std::optional<Text> text = decoder->Decode(word)) {
            words.push_back(std::move(*text));
        }
    }
    return Ordered(std::move(words));
}

std::vector<Text> ReadWordListFile(std::string_view bytes) {
    std::vector<Text> words;
    for (std::string_view line : ByteLines(bytes)) words.push_back(FromUtf8(line));
    if (!words.empty() && !words[0].empty() && words[0][0] == 0xFEFF) words[0].erase(0, 1);
    return Ordered(std::move(words));
}

}  // namespace courseware
