#pragma once

#include "platform/Keymap.h"

// The desktop's keyboards through libxkbcommon and libxkbregistry: the list of layouts and
// variants from the installed descriptions (xkb-data), a keymap compiled from them for a pc105
// keyboard, and the compositions of the locale's compose table.
class XkbKeyboards final : public KeyboardSource {
public:
    std::vector<KeyboardName> List(std::string& error) override;
    std::optional<Keymap> Load(const std::string& layout, const std::string& variant,
                               const std::string& locale, std::string& error) override;
};
