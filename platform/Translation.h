#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Interface texts are written in English where they are used and looked up only when a person is
// about to see them; with no translation installed the English text comes back as it is. Nothing
// that is stored or logged goes through here.

// Marks an English interface text for the translation tools (lupdate reads it as
// QT_TRANSLATE_NOOP) and leaves it as it is: a char16_t literal, usable in constant tables.
#define OT_TR(context, text) u"" text
// The same for a UTF-8 text, as the storage code keeps its reasons.
#define OT_TR8(context, text) text

// The text in the interface language, looked up by its English text.
std::u16string Translated(const char* context, std::u16string_view english);

// `pattern` with %1 to %9 replaced by the parts, in one pass, so that a part that holds "%2"
// stays as it is; a number without a part stays too. Translations may put the parts in any
// order, which is why a text with parts is translated whole and filled in afterwards.
std::u16string FillIn(std::u16string_view pattern,
                      std::initializer_list<std::u16string_view> parts);

// The shell installs the lookup once the interface language is known; it returns the one it
// replaces. Without one, Translated returns the English text.
using TranslateFunction =
    std::function<std::u16string(const char* context, std::u16string_view english)>;
TranslateFunction SetTranslateFunction(TranslateFunction lookup);
