#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ViewWindow.h"

// The view's one reader of text files: appends the cleaned lines of `path` to `lines`, or tells
// the learner through `window` why the file could not be read.
void ReadTextLines(ViewWindow& window, const std::filesystem::path& path,
                   std::vector<std::u16string>& lines);
