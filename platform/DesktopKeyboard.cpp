#include "platform/DesktopKeyboard.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// XKB names are short words of ASCII letters, digits, '_' and '-'; anything else is not a
// keyboard this program can look up, and is taken as no setting at all.
bool IsName(std::string_view s) {
    return s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

// A shell word as the file holds it: quoted with " or ', or bare up to a comment.
std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const auto end = value.find(value.front(), 1);
        return value.substr(1, end == std::string_view::npos ? end : end - 1);
    }
    return Trim(value.substr(0, value.find('#')));
}

}  // namespace

std::optional<KeyboardName> KeyboardFromLists(std::string_view layouts, std::string_view variants,
                                              int group) {
    const auto layoutList = Split(Trim(layouts), ',');
    const auto variantList = Split(Trim(variants), ',');
    const std::size_t index =
        group >= 0 && static_cast<std::size_t>(group) < layoutList.size() ? group : 0;
    const auto layout = Trim(layoutList[index]);
    const auto variant = index < variantList.size() ? Trim(variantList[index]) : "";
    if (layout.empty() || !IsName(layout) || !IsName(variant)) return std::nullopt;
    KeyboardName name;
    name.layout = layout;
    name.variant = variant;
    return name;
}

std::optional<KeyboardName> KeyboardFromRulesNames(std::string_view property, int group) {
    // A property cut short still names its layouts when it reaches past them.
    const auto fields = Split(property, '\0');
    if (fields.size() < 3) return std::nullopt;
    return KeyboardFromLists(fields[2], fields.size() > 3 ? fields[3] : "", group);
}

std::optional<KeyboardName> KeyboardFromDefaultFile(std::string_view file) {
    std::string_view layouts, variants;
    for (auto line : Split(file, '\n')) {
        line = Trim(line);
        if (line.starts_with("export ")) line = Trim(line.substr(7));
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        const auto name = line.substr(0, equals);
        if (name == "XKBLAYOUT") layouts = Unquote(line.substr(equals + 1));
        if (name == "XKBVARIANT") variants = Unquote(line.substr(equals + 1));
    }
    return KeyboardFromLists(layouts, variants, 0);
}
