// Reading registry export text into the hive.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Text.h"
#include "tools/orvanta-reg/RegFormat.h"
#include "tools/orvanta-reg/RegText.h"

using regtext::kHeader;
using regtext::kRoot;
using regtext::Quoted;
using regtext::StatusText;

namespace {

// One change to the hive, gathered while parsing and applied later in file order. A section gives
// an operation with setValue false and an empty value; a value line gives one with its section's
// key.
struct Operation {
    // 1-based line where the section or value starts, kept so that a hive failure after parsing
    // can still name its place.
    int line;
    std::u16string key;
    bool setValue;  // else: create the key
    Hive::Value value;
};

// Carries the caller's error object through the parsing functions, so that each can record a
// message and fail in one return statement.
struct Parser {
    RegTextError& error;

    bool Fail(int line, std::string message) {
        error.line = line;
        error.message = std::move(message);
        return false;
    }
};

// A CR is dropped at the end only, which takes care of CRLF files. One at the start or in the
// middle stays, so that the later checks can refuse it.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// Folds ASCII letters only, by the distance of 32 between 'a' and 'A', so the result does not
// depend on the locale and the bytes of longer UTF-8 characters are compared as they are.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = s[i] >= 'a' && s[i] <= 'z' ? char(s[i] - 32) : s[i];
        const char b = prefix[i] >= 'a' && prefix[i] <= 'z' ? char(prefix[i] - 32) : prefix[i];
        if (a != b) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses a quoted string starting at s[pos] == '"'; leaves pos after the closing quote.
bool ParseQuoted(const std::string& s, std::size_t& pos, std::string& out, std::string& why) {
    out.clear();
    // Starts one past the opening quote. On success pos is where the caller goes on, at the '=' or
    // at the rest of the line; after a failure it has no use.
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            // A backslash at the very end is refused like an unknown escape, which also keeps
            // s[pos + 1] in range.
            if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"')) {
                why = "unknown escape in a quoted name or string (only \\\\ and \\\" are known)";
                return false;
            }
            // Steps onto the escaped character, so that it is appended below without being tested
            // as a closing quote: \" adds a quote and the string goes on.
            ++pos;
        }
        out += s[pos];
    }
    why = "missing closing quote";
    return false;
}

bool ParseHexNumber(std::string_view digits, std::uint32_t& value) {
    // Eight digits fill 32 bits exactly, so the shifts below lose nothing. "1f" gives 1, then 1 *
    // 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) return false;
    value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        value = (value << 4) | std::uint32_t(d);
    }
    return true;
}

// On failure `at` is where the bad byte starts in `list`.
bool ParseHexBytes(std::string_view list, std::string& bytes, std::string& why, std::size_t& at) {
    bytes.clear();
    // An empty list is a value of zero bytes, which export writes as "hex:". Without this test the
    // loop would report a missing byte.
    if (Trim(list).empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string token =
            Trim(list.substr(start, comma == list.npos ? list.npos : comma - start));
        std::uint32_t b = 0;
        // Two digits at most keep b within 0 to 255, so the cast to char below loses nothing. An
        // empty token, from "01,,02" or a comma at the end, fails in ParseHexNumber.
        if (token.size() > 2 || !ParseHexNumber(token, b)) {
            why = token.empty() ? "a byte is missing between commas"
                                : "\"" + token + "\" is not a hex byte";
            at = start;
            return false;
        }
        bytes += char(b);
        if (comma == list.npos) return true;
        start = comma + 1;
    }
}

// The file's text as UTF-8, whichever of the accepted encodings it came in.
bool DecodeFile(const std::string& bytes, std::string& text, Parser& p) {
    // UTF-16 is recognised by its byte order mark FF FE alone; without the mark the bytes are
    // taken as UTF-8.
    if (bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xFE) {
        if (bytes.size() % 2 != 0) return p.Fail(0, "UTF-16 file of odd length");
        const std::u16string units = Utf16FromLe(std::string_view(bytes).substr(2));
        const std::size_t bad = FindUnpairedSurrogate(units);
        if (bad != units.npos) {
            const auto line =
                1 + std::count(units.begin(), units.begin() + std::ptrdiff_t(bad), u'\n');
            return p.Fail(int(line), "the UTF-16 text holds an unpaired surrogate");
        }
        text = ToUtf8(units);
        return true;
    }
    // The mark has to go, or the first line would not equal the header.
    text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    // The whole text is tested once, and the loop runs only after a failure, to find the line.
    // Splitting at LF cannot cut a valid character, since no byte of a longer UTF-8 sequence
    // equals LF.
    if (!IsValidUtf8(text)) {
        int line = 1;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            // For the last line end is npos, and the huge count is cut by substr to what is left.
            if (!IsValidUtf8(std::string_view(text).substr(start, end - start)))
                return p.Fail(line, "not UTF-8 text");
            if (end == text.npos) break;
            start = end + 1;
            ++line;
        }
        return p.Fail(0, "not UTF-8 text");
    }
    return true;
}

// Needs a line that starts with a quote or '@', which Parse has checked. A continued hex value
// moves i to its last line, so that Parse's loop goes on after it.
bool ParseValue(const std::vector<std::string>& lines, std::size_t& i, Hive::Value& value,
                Parser& p) {
    const int lineNo = int(i) + 1;
    std::string s = Trim(lines[i]);
    std::size_t pos = 0;
    std::string why, name;
    // '@' leaves the name empty, as export writes the value without a name.
    if (s[0] == '@') {
        pos = 1;
    } else if (!ParseQuoted(s, pos, name, why)) {
        return p.Fail(lineNo, why);
    }
    // Only CR needs a test: the text was split at LF, so none can be left in a name.
    if (name.find('\r') != name.npos)
        return p.Fail(lineNo, "the value name " + Quoted(FromUtf8(name)) + " holds a line break");
    value.name = FromUtf8(name);
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    if (pos >= s.size() || s[pos] != '=') return p.Fail(lineNo, "expected '=' after the name");
    std::string data = Trim(std::string_view(s).substr(pos + 1));
    if (data == "-") return p.Fail(lineNo, "deleting values is not supported");

    if (data.starts_with('"')) {
        std::size_t at = 0;
        std::string text;
        if (!ParseQuoted(data, at, text, why)) return p.Fail(lineNo, why);
        if (!Trim(std::string_view(data).substr(at)).empty())
            return p.Fail(lineNo, "unexpected text after the closing quote");
        value.type = reg::REG_SZ;
        // The final NUL is part of the stored data and is not in the quoted text; export drops it
        // again. "ab" is stored as three UTF-16 units, six bytes.
        value.data = Utf16ToLe(FromUtf8(text) + u'\0');
        return true;
    }
    if (StartsWithNoCase(data, "dword:")) {
        std::uint32_t v = 0;
        // Shorter numbers are accepted, so "dword:a" and "dword:0000000a" both give 10, stored as
        // four bytes.
        if (!ParseHexNumber(data.substr(6), v))
            return p.Fail(lineNo, "a dword needs one to eight hex digits");
        value.type = reg::REG_DWORD;
        value.data = Le32Bytes(v);
        return true;
    }
    if (StartsWithNoCase(data, "hex")) {
        std::size_t colon = data.find(':');
        if (colon == data.npos) return p.Fail(lineNo, "expected ':' after hex");
        // What stands between "hex" and the colon: nothing for plain binary, or "(2)" for type 2.
        // Three characters are the least that hold both brackets and a digit.
        const std::string kind = data.substr(3, colon - 3);
        std::uint32_t type = reg::REG_BINARY;
        if (!kind.empty()) {
            if (kind.size() < 3 || kind.front() != '(' || kind.back() != ')' ||
                !ParseHexNumber(std::string_view(kind).substr(1, kind.size() - 2), type))
                return p.Fail(lineNo, "expected hex: or hex(type): with a hex type number");
        }
        std::string list = data.substr(colon + 1);
        // A trailing backslash carries the byte list on to the next line; each line's start
        // in `list` is kept so that an error names the line it is on.
        std::vector<std::pair<std::size_t, int>> starts{{0, lineNo}};
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            // i now equals the number of lines, which is also the 1-based number of the last one.
            if (++i >= lines.size()) return p.Fail(int(i), "the file ends inside a value");
            starts.emplace_back(list.size(), int(i) + 1);
            list += Trim(lines[i]);
        }
        std::size_t at = 0;
        if (!ParseHexBytes(list, value.data, why, at)) {
            int line = lineNo;
            for (const auto& [offset, number] : starts)
                if (offset <= at) line = number;
            return p.Fail(line, why);
        }
        value.type = type;
        return true;
    }
    return p.Fail(lineNo, "unknown value form (expected \"text\", dword:, hex: or hex(n):)");
}

// Works through the text without touching the hive. The current section's key is carried along and
// copied into each value's operation.
bool Parse(const std::string& text, std::vector<Operation>& ops, Parser& p) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == text.npos ? end : end - start));
        if (end == text.npos) break;
        start = end + 1;
    }
    bool header = false;
    bool inSection = false, inRoot = false;
    std::u16string key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        const std::string s = Trim(lines[i]);
        // Blank and comment lines may also stand before the header. The empty piece after a final
        // LF is skipped here too.
        if (s.empty() || s[0] == ';') continue;
        if (!header) {
            if (s != kHeader) return p.Fail(lineNo, std::string("expected \"") + kHeader + "\"");
            header = true;
            continue;
        }
        if (s[0] == '[') {
            if (s.back() != ']') return p.Fail(lineNo, "a key section must end with ']'");
            const std::string path = s.substr(1, s.size() - 2);
            // Lines end at LF; a CR left inside would make a name that export cannot write.
            if (path.find('\r') != path.npos)
                return p.Fail(lineNo,
                              "the key name " + Quoted(FromUtf8(path)) + " holds a line break");
            if (path.starts_with('-')) return p.Fail(lineNo, "deleting keys is not supported");
            const std::size_t rootLength = std::char_traits<char>::length(kRoot);
            // The root must be followed by a backslash or by nothing, so that a longer name with
            // the same beginning is not taken for it.
            if (!StartsWithNoCase(path, kRoot) ||
                (path.size() > rootLength && path[rootLength] != '\\'))
                return p.Fail(lineNo, "only keys under HKEY_CURRENT_USER can be imported");
            inSection = true;
            // The root has 17 characters: a path of 17 is the root itself, 18 is the root with a
            // bare backslash, refused next, and from 19 on there is a key name.
            inRoot = path.size() <= rootLength + 1;
            if (path.size() == rootLength + 1) return p.Fail(lineNo, "empty key name");
            key = inRoot ? u"" : FromUtf8(path.substr(rootLength + 1));
            // A section makes an operation of its own, so that a key without values is created
            // too. The root gets none.
            if (!inRoot) ops.push_back({lineNo, key, false, {}});
            continue;
        }
        if (s[0] == '"' || s[0] == '@') {
            if (!inSection) return p.Fail(lineNo, "a value before any key section");
            if (inRoot)
                return p.Fail(lineNo, "values directly under HKEY_CURRENT_USER are not supported");
            // Takes the line number before ParseValue can move i over continuation lines.
            Operation op{lineNo, key, true, {}};
            if (!ParseValue(lines, i, op.value, p)) return false;
            ops.push_back(std::move(op));
            continue;
        }
        return p.Fail(lineNo, "expected a [key] section, a value or a ; comment");
    }
    if (!header) return p.Fail(0, std::string("empty file: expected \"") + kHeader + "\"");
    return true;
}

}  // namespace

bool ImportRegText(Hive& hive, const std::string& bytes, RegTextError& error) {
    error = {};
    Parser p{error};
    std::string text;
    std::vector<Operation> ops;
    // Both steps finish before the transaction starts, so a mistake on the last line stops the
    // import before the first write.
    if (!DecodeFile(bytes, text, p) || !Parse(text, ops, p)) return false;
    const Operation* failed = nullptr;
    reg::LSTATUS failure = reg::ERROR_SUCCESS;
    // An operation that fails ends the loop, and its status goes to Transaction as the sign not to
    // keep the earlier ones.
    const reg::LSTATUS status = hive.Transaction([&]() -> reg::LSTATUS {
        for (const Operation& op : ops) {
            const reg::LSTATUS s =
                op.setValue ? hive.SetValue(op.key, op.value) : hive.CreateKey(op.key);
            if (s != reg::ERROR_SUCCESS) {
                failed = &op;
                failure = s;
                return s;
            }
        }
        return reg::ERROR_SUCCESS;
    });
    if (status == reg::ERROR_SUCCESS) return true;
    error.line = failed ? failed->line : 0;
    error.message = StatusText(failed ? failure : status);
    return false;
}
