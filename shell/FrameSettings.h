#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "shell/WindowRect.h"

// The frame's own settings beside the accounts in the application key: the slideshow's folder
// and index, the keyboard panel flag, the error beep, the marking of wrong keys and the size of
// the statistics window. The picture panel and the status bar are not kept.
struct FrameSettings {
    std::uint32_t imageIndex = 0;
    int showKeyboard = 1;
    int sound = 1;             // the error beep
    int markWrongKeys = 0;     // a wrong key's expected character marked in red
    std::string imagesFolder;  // the file system's bytes; stored losslessly as text
    // Only once the window has been opened; until then nothing of it is written.
    std::optional<Size> statisticsSize;
    // Minutes of typing a day, 0 for none; only once the learner has set it.
    std::optional<int> dailyGoalMinutes;
};
// The largest daily goal: the whole day.
inline constexpr int kLargestDailyGoal = 1440;

// Reads "Image", "Keyboard", "Sound", "MarkWrongKeys", "ImagesFolder", "StatisticsWidth",
// "StatisticsHeight" and "DailyGoal" (0 to kLargestDailyGoal) without creating the key. Missing
// values keep what `settings` holds; a folder that is missing, empty or longer than 259 characters
// becomes `programFolder` + "Images"; a statistics size needs both values, each from 1 to 65535.
void LoadFrameSettings(FrameSettings& settings, const std::string& programFolder);

// Creates the key when needed and writes the settings; "WindowRect" only when `outerRect` is
// given (the frame is not minimised), the statistics size and the daily goal only when there is
// one. Failed writes are
// not reported.
void StoreFrameSettings(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect);

// Reads "WindowRect" without creating the key; nothing when the key or the value is missing.
std::optional<Hive::Value> ReadStoredWindowRect();
