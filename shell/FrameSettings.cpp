/*
 * Moves the frame's settings between a FrameSettings struct and values of one key under
 * HKEY_CURRENT_USER. Loading overwrites a field only when its stored value passes the checks here,
 * so the struct the caller passes in supplies the defaults. Storing leaves out optional parts that
 * hold nothing. The window rectangle takes its own road: it is stored with the settings but read
 * back as a raw typed value, for the caller to judge.
 */
#include "shell/FrameSettings.h"

#include <vector>

#include "course/Account.h"
#include "platform/PathText.h"
#include "platform/RegKey.h"
#include "shell/WindowRect.h"

namespace {
// Characters the folder buffer holds, the terminator included.
constexpr std::uint32_t kFolderBufferChars = 260;
constexpr std::uint32_t kLargestWindowSide = 65535;
}  // namespace

void LoadFrameSettings(FrameSettings& settings, const std::string& programFolder) {
    CRegKey key;
    if (key.Open(reg::HKEY_CURRENT_USER, kApplicationKey, reg::KEY_READ | reg::KEY_WRITE) ==
        reg::ERROR_SUCCESS) {
        key.QueryDWORDValue(u"Image", settings.imageIndex);

        // Read through an unsigned local and copied only on success, so that a missing value
        // leaves the caller's default in place.
        std::uint32_t keyboard = 0;
        if (key.QueryDWORDValue(u"Keyboard", keyboard) == reg::ERROR_SUCCESS)
            settings.showKeyboard = int(keyboard);
        std::uint32_t sound = 0;
        if (key.QueryDWORDValue(u"Sound", sound) == reg::ERROR_SUCCESS) settings.sound = int(sound);
        std::uint32_t marks = 0;
        if (key.QueryDWORDValue(u"MarkWrongKeys", marks) == reg::ERROR_SUCCESS)
            settings.markWrongKeys = int(marks);

        char16_t folder[kFolderBufferChars] = {};
        // Goes in as the buffer's capacity, terminator included.
        std::uint32_t chars = kFolderBufferChars;
        if (key.QueryStringValue(u"ImagesFolder", folder, &chars) == reg::ERROR_SUCCESS)
            settings.imagesFolder = PathFromStoredText(std::u16string(folder));
        else
            settings.imagesFolder.clear();

        // Both sides are checked while still unsigned: a stored 4294967295 is refused here, where
        // a conversion to int first would make it -1.
        std::uint32_t width = 0, height = 0;
        if (key.QueryDWORDValue(u"StatisticsWidth", width) == reg::ERROR_SUCCESS &&
            key.QueryDWORDValue(u"StatisticsHeight", height) == reg::ERROR_SUCCESS && width > 0 &&
            height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide)
            settings.statisticsSize = Size{int(width), int(height)};
        // 0 passes and sets the field, which keeps "goal turned off" apart from "never set"; 1440
        // passes, 1441 is ignored.
        std::uint32_t goal = 0;
        if (key.QueryDWORDValue(u"DailyGoal", goal) == reg::ERROR_SUCCESS &&
            goal <= std::uint32_t(kLargestDailyGoal))
            settings.dailyGoalMinutes = int(goal);
    }
    // Outside the block above, so that it also serves when the key did not open. The name is
    // appended as it is: `programFolder` must end in a separator.
    if (settings.imagesFolder.empty()) settings.imagesFolder = programFolder + "Images";
}

void StoreFrameSettings(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect) {
    CRegKey key;
    if (key.Create(reg::HKEY_CURRENT_USER, kApplicationKey, reg::KEY_READ | reg::KEY_WRITE) !=
        reg::ERROR_SUCCESS)
        return;
    // Without a rectangle the one stored earlier stays in the key, since nothing here deletes
    // values.
    if (outerRect) {
        const std::string bytes = WindowRectBytes(*outerRect);
        key.SetValue(u"WindowRect", reg::REG_BINARY, bytes.data(), std::uint32_t(bytes.size()));
    }
    key.SetDWORDValue(u"Image", settings.imageIndex);
    key.SetDWORDValue(u"Keyboard", std::uint32_t(settings.showKeyboard));
    key.SetDWORDValue(u"Sound", std::uint32_t(settings.sound));
    key.SetDWORDValue(u"MarkWrongKeys", std::uint32_t(settings.markWrongKeys));
    const std::u16string folder = PathToStoredText(settings.imagesFolder);
    key.SetStringValue(u"ImagesFolder", folder.c_str());
    if (settings.statisticsSize) {
        key.SetDWORDValue(u"StatisticsWidth", std::uint32_t(settings.statisticsSize->width));
        key.SetDWORDValue(u"StatisticsHeight", std::uint32_t(settings.statisticsSize->height));
    }
    // Tests whether a goal is present, not its number, so a goal of 0 is written too.
    if (settings.dailyGoalMinutes)
        key.SetDWORDValue(u"DailyGoal", std::uint32_t(*settings.dailyGoalMinutes));
}

std::optional<Hive::Value> ReadStoredWindowRect() {
    CRegKey key;
    if (key.Open(reg::HKEY_CURRENT_USER, kApplicationKey, reg::KEY_READ | reg::KEY_WRITE) !=
        reg::ERROR_SUCCESS)
        return std::nullopt;
    // Asking for the size first lets a value of the wrong size be told apart from a missing one.
    Hive::Value value;
    // Set by hand, as the queries below give only the type and the bytes.
    value.name = u"WindowRect";
    std::uint32_t size = 0;
    if (key.QueryValue(u"WindowRect", &value.type, nullptr, &size) != reg::ERROR_SUCCESS)
        return std::nullopt;
    std::vector<char> data(size);
    if (key.QueryValue(u"WindowRect", &value.type, data.data(), &size) != reg::ERROR_SUCCESS)
        return std::nullopt;
    // Copies as many bytes as `size` says after the second query, which was given it to update.
    value.data.assign(data.data(), size);
    return value;
}
