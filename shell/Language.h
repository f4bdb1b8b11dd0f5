#pragma once

#include <functional>
#include <string>

// The interface language the environment asks for, as the C library reads it for messages:
// LC_ALL, else LC_MESSAGES, else LANG; a LANGUAGE list (a GNU extension) goes first unless that
// locale is C or POSIX. "de", "fr" or "ru"; empty for English, which is every other language, C,
// POSIX and an environment that names none: then no translation is loaded at all.
std::string InterfaceLanguage(const std::function<const char*(const char* name)>& variable);
