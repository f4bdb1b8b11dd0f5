#pragma once

#include <optional>
#include <string>

// The desktop's side: opening documents and addresses, and the folder browser.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or web address with the desktop's handler; false when no handler took it
    // (none is installed, or the address is not one). What the handler does next is not known.
    virtual bool Open(const std::string& pathOrAddress) = 0;
    // Shows the folder browser with `text`, starting at `start`; the chosen file-system folder,
    // or nothing when the user cancelled.
    virtual std::optional<std::string> BrowseForFolder(const std::u16string& text,
                                                       const std::string& start) = 0;
};
