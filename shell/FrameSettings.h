#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "shell/WindowRect.h"

// The frame's own settings beside the accounts in the application key: the slideshow's folder
// and index, the keyboard panel flag, the error beep and the marking of wrong keys. The picture
// panel and the status bar are not kept.
struct FrameSettings {
    std::uint32_t imageIndex = 0;
    int showKeyboard = 1;
    int sound = 1;             // the error beep
    int markWrongKeys = 0;     // a wrong key's expected character marked in red
    std::string imagesFolder;  // the file system's bytes; stored losslessly as text
};

// Reads "Image", "Keyboard", "Sound", "MarkWrongKeys" and "ImagesFolder" without creating the key.
// Missing values keep what `settings` holds; a folder that is missing, empty or longer than 259
// characters becomes `programFolder` + "Images".
void LoadFrameSettings(FrameSettings& settings, const std::string& programFolder);

// Creates the key when needed and writes the settings; "WindowRect" only when `outerRect` is
// given (the frame is not minimised). Failed writes are not reported.
void StoreFrameSettings(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect);

// Reads "WindowRect" without creating the key; nothing when the key or the value is missing.
std::optional<Hive::Value> ReadStoredWindowRect();
