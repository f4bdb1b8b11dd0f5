// Writing the hive as registry export text.
#include <cstdio>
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

// Hex data is wrapped as regedit does, so that no line is longer than this.
constexpr std::size_t kLineWidth = 80;

bool HasLineBreak(std::u16string_view text) {
    return text.find(u'\n') != text.npos || text.find(u'\r') != text.npos;
}

// The text of a REG_SZ that is written as a quoted string: whole UTF-16 units, one final NUL and
// no other, well-formed, on one line. Anything else is written as hex(1) to keep its bytes.
bool CleanString(const std::string& data, std::u16string& text) {
    if (data.size() < 2 || data.size() % 2 != 0) return false;
    text = Utf16FromLe(data);
    if (text.back() != u'\0') return false;
    text.pop_back();
    if (text.find(u'\0') != text.npos || HasLineBreak(text)) return false;
    return FromUtf8(ToUtf8(text)) == text;
}

void AppendHex(std::string& out, std::string line, const std::string& data) {
    bool byteOnLine = false;
    char buf[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", unsigned(std::uint8_t(data[i])));
        std::string token = buf;
        if (i + 1 < data.size()) token += ',';
        if (byteOnLine && line.size() + token.size() + 1 > kLineWidth) {
            out += line + "\\\n";
            line = "  ";
            byteOnLine = false;
        }
        line += token;
        byteOnLine = true;
    }
    out += line + '\n';
}

void AppendValue(std::string& out, const Hive::Value& value) {
    const std::string name = value.name.empty() ? "@" : Quoted(value.name);
    std::u16string text;
    char buf[32];
    if (value.type == reg::REG_SZ && CleanString(value.data, text)) {
        out += name + '=' + Quoted(text) + '\n';
    } else if (value.type == reg::REG_DWORD && value.data.size() == 4) {
        std::snprintf(buf, sizeof buf, "dword:%08x", unsigned(ReadLe32(value.data)));
        out += name + '=' + buf + '\n';
    } else if (value.type == reg::REG_BINARY) {
        AppendHex(out, name + "=hex:", value.data);
    } else {
        std::snprintf(buf, sizeof buf, "=hex(%x):", unsigned(value.type));
        AppendHex(out, name + buf, value.data);
    }
}

// Why import could not take `name` back, or nothing. A NUL would end the name on the way in (the
// settings cannot hold one), and lines end at LF.
std::string UnreadableName(std::u16string_view name) {
    if (name.find(u'\0') != name.npos) return "holds a NUL character";
    if (HasLineBreak(name)) return "holds a line break";
    return {};
}

// A name as a message shows it, on one line: NUL, CR and LF as \0, \r and \n.
std::string Shown(std::u16string_view name) {
    std::string out;
    for (char c : ToUtf8(name)) {
        if (c == '\0' || c == '\r' || c == '\n')
            out += c == '\0' ? "\\0" : c == '\r' ? "\\r" : "\\n";
        else
            out += c;
    }
    return out;
}

bool InSubtree(const std::u16string& foldedKey, const std::u16string& foldedRoot) {
    if (foldedRoot.empty()) return true;
    return foldedKey == foldedRoot ||
           (foldedKey.size() > foldedRoot.size() && foldedKey.starts_with(foldedRoot) &&
            foldedKey[foldedRoot.size()] == u'\\');
}

}  // namespace

bool ExportRegText(Hive& hive, const std::u16string& root, std::string& text, RegTextError& error) {
    error = {};
    std::vector<std::u16string> keys;
    reg::LSTATUS status = hive.ListKeys(keys);
    if (status != reg::ERROR_SUCCESS) {
        error.message = StatusText(status);
        return false;
    }
    const std::u16string foldedRoot = FoldName(root);
    if (!root.empty() && hive.KeyExists(root) != reg::ERROR_SUCCESS) {
        error.message = "no key " + std::string(kRoot) + "\\" + ToUtf8(root);
        return false;
    }
    text = std::string(kHeader) + "\n\n";
    std::vector<Hive::Value> values;
    for (const std::u16string& key : keys) {
        if (!InSubtree(FoldName(key), foldedRoot)) continue;
        // Refused here rather than written, so that whatever export writes imports again.
        if (const std::string why = UnreadableName(key); !why.empty()) {
            error.message = "the key name [" + std::string(kRoot) + "\\" + Shown(key) + "] " + why +
                            " and cannot be exported";
            return false;
        }
        status = hive.ListValues(key, values);
        if (status != reg::ERROR_SUCCESS) {
            error.message = StatusText(status);
            return false;
        }
        text += "[" + std::string(kRoot) + "\\" + ToUtf8(key) + "]\n";
        for (const Hive::Value& value : values) {
            if (const std::string why = UnreadableName(value.name); !why.empty()) {
                error.message = "the value name \"" + Shown(value.name) + "\" of [" +
                                std::string(kRoot) + "\\" + Shown(key) + "] " + why +
                                " and cannot be exported";
                return false;
            }
            AppendValue(text, value);
        }
        text += '\n';
    }
    return true;
}
