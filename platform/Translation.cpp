/*
 * Passes interface texts through one replaceable lookup function and fills numbered parts into a
 * pattern that has already been translated.
 */
#include "platform/Translation.h"

#include <utility>
#include <vector>

namespace {
TranslateFunction& Lookup() {
    // Built at the first call, so a lookup can be installed even during static initialisation.
    static TranslateFunction lookup;
    return lookup;
}
}  // namespace

std::u16string Translated(const char* context, std::u16string_view english) {
    if (!Lookup()) return std::u16string(english);
    return Lookup()(context, english);
}

std::u16string FillIn(std::u16string_view pattern,
                      std::initializer_list<std::u16string_view> parts) {
    const std::vector<std::u16string_view> given(parts);
    std::u16string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%" at the very end sees NUL here, fails the digit test and is copied as it is.
        const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        if (pattern[i] == u'%' && next >= u'1' && next <= u'9' &&
            std::size_t(next - u'1') < given.size()) {
            text += given[std::size_t(next - u'1')];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

TranslateFunction SetTranslateFunction(TranslateFunction lookup) {
    return std::exchange(Lookup(), std::move(lookup));
}
