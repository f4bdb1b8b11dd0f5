// Which interface language the environment asks for, as the C library reads the messages locale.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/Language.h"

namespace {

// Runs a table of made-up environments through InterfaceLanguage and compares the code it returns.
// Each row's map stands in for the process environment through a lookup callback, so no real
// variable is read or changed. The rows pin the order: LC_ALL, then LC_MESSAGES, then LANG give
// the locale, and LANGUAGE overrides it unless that locale is C.
TEST(InterfaceLanguage, FollowsTheMessagesLocaleAndItsLanguageList) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        // Empty for C, POSIX and English, and also where no language asked for has a translation.
        const char* language;
    };
    // With LANGUAGE "it:fr_FR:de", "it" is passed over and "fr_FR" gives "fr"; with "en_US:de",
    // English ends the search with "".
    const Case cases[] = {
        {"nothing set", {}, ""},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"a language alone", {{"LANG", "fr"}}, "fr"},
        {"with a modifier", {{"LANG", "ru_RU@latin"}}, "ru"},
        {"another country", {{"LANG", "fr_CA.UTF-8"}}, "fr"},
        {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {"LC_ALL over both",
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}},
         "fr"},
        {"an empty LC_ALL is not set", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
        {"C", {{"LANG", "C"}}, ""},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, ""},
        {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {"English", {{"LANG", "en_US.UTF-8"}}, ""},
        {"no translation", {{"LANG", "it_IT.UTF-8"}}, ""},
        {"not a prefix", {{"LANG", "des_XX"}}, ""},
        {"the list first", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ru:de"}}, "ru"},
        {"the list's English", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:de"}}, ""},
        {"past a language without one",
         {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "it:fr_FR:de"}},
         "fr"},
        {"a list of none falls back", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "it:es"}}, "ru"},
        {"no list under C", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, ""},
    };
    for (const Case& c : cases) {
        const std::string language = InterfaceLanguage([&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            // An absent name gives null, as getenv does, while a variable set to "" gives a
            // pointer to an empty string.
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(language, c.language) << c.name;
    }
}

}  // namespace
