/*
 * Gives export and import one way to quote text and to word a hive status, so that what one writes
 * the other can parse. Neither function keeps state.
 */
#include "tools/orvanta-reg/RegFormat.h"

#include "platform/Text.h"

namespace regtext {

std::string Quoted(std::u16string_view text) {
    std::string out = "\"";
    for (char c : ToUtf8(text)) {
        // The text a"b becomes "a\"b". Line breaks pass unchanged, so export checks for them
        // before it calls this.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string StatusText(reg::LSTATUS status) {
    switch (status) {
        case reg::ERROR_BAD_PATHNAME:
            return "invalid key name (empty name or unpaired surrogate)";
        case reg::ERROR_INVALID_PARAMETER:
            return "invalid value name";
        case reg::ERROR_BUSY:
            return "the settings file is busy in another program";
        default:
            return "the settings file could not be written (status " + std::to_string(status) + ")";
    }
}

}  // namespace regtext
