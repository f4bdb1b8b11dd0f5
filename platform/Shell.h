#pragma once

#include <optional>
#include <string>

// The desktop's side: opening documents and addresses, and the folder browser.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or web address with the desktop's handler; the outcome is not reported.
    virtual void Open(const std::string& pathOrAddress) = 0;
    // Shows the folder browser with `text`, starting at `start`; the chosen file-system folder,
    // or nothing when the user cancelled.
    virtual std::optional<std::string> BrowseForFolder(const std::u16string& text,
                                                       const std::string& start) = 0;
};
