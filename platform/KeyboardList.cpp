/*
 * Judges from language codes whether a keyboard can be taught, and moves the desktop's keyboard to
 * the head of a list. Neither function keeps state or needs the other to run first.
 */
#include "platform/KeyboardList.h"

#include <algorithm>
#include <string_view>

namespace {

bool AnyOf(const std::vector<std::string>& languages,
           std::initializer_list<std::string_view> codes) {
    return std::any_of(languages.begin(), languages.end(), [&](const std::string& l) {
        return std::find(codes.begin(), codes.end(), l) != codes.end();
    });
}

}  // namespace

NotTaught NotTaughtReason(const KeyboardName& keyboard) {
    // ISO 639-3, as the keyboard descriptions give them.
    if (AnyOf(keyboard.languages, {"jpn", "kor", "zho", "cmn", "yue"}))
        return NotTaught::inputMethod;
    // One matching code is enough, and input methods are tested first: {"ara", "jpn"} gives
    // inputMethod.
    if (AnyOf(keyboard.languages, {"heb", "ara", "fas", "per", "urd", "pus", "yid", "div", "syr",
                                   "snd", "uig", "ckb", "pes", "prs"}))
        return NotTaught::rightToLeft;
    return NotTaught::no;
}

bool PutDesktopFirst(std::vector<KeyboardName>& keyboards,
                     const std::optional<KeyboardName>& desktop) {
    if (!desktop) return false;
    const auto found = std::find_if(keyboards.begin(), keyboards.end(), [&](const KeyboardName& k) {
        return k.layout == desktop->layout && k.variant == desktop->variant;
    });
    if (found == keyboards.end()) return false;
    // Turns only the range up to the match, so the others keep their order: with the match at
    // index 2, A B C D becomes C A B D.
    std::rotate(keyboards.begin(), found, found + 1);
    return true;
}
