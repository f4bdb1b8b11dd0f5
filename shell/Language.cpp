/*
 * Reduces the environment's locale variables to one of the languages that have a translation, or
 * to an empty string for English. The locale decides first whether any language is wanted; only
 * then is the LANGUAGE list searched, with the locale's own language as the fallback.
 */
#include "shell/Language.h"

#include <string_view>

namespace {

// "de_DE.UTF-8@euro" -> "de"; C, POSIX and C.UTF-8 have no language.
std::string_view LanguageOf(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "C" || language == "POSIX") return {};
    return language;
}

bool Translated(std::string_view language) {
    return language == "de" || language == "fr" || language == "ru";
}

}  // namespace

std::string InterfaceLanguage(const std::function<const char*(const char* name)>& variable) {
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = variable(name);
        return text ? text : "";
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, and the next one is tried.
        locale = value(name);
        if (!locale.empty()) break;
    }
    const std::string_view language = LanguageOf(locale);
    if (language.empty()) return {};
    // The first entry of the list that is English or has a translation decides.
    std::string_view list = value("LANGUAGE");
    // With "es:fr_CA:en", "es" has no translation and is dropped, then "fr_CA" gives "fr" and "en"
    // is never reached.
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        const std::string_view entry = LanguageOf(list.substr(0, end));
        if (entry == "en") return {};
        if (Translated(entry)) return std::string(entry);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return Translated(language) ? std::string(language) : std::string();
}
