#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Picture.h"

// The step of the slideshow: the index always moves on by one; with an empty listing no picture
// is chosen and the index keeps its increase, else it wraps to 0 once it is past the end.
struct NextPicture {
    std::uint32_t index = 0;
    std::optional<std::string> name;
};
NextPicture ChooseNextPicture(const std::vector<std::string>& listing, std::uint32_t index);

// Makes a picture from a file; null when no picture object could be made at all.
using PictureLoader = std::function<std::unique_ptr<Picture>(const std::string& path)>;

// Lists the *.jpg files of `folder`, moves `index` on and, when a file was chosen, replaces
// `picture` with the one loaded from it. The caller repaints.
void LoadNextImage(const std::string& folder, std::uint32_t& index,
                   std::unique_ptr<Picture>& picture, const PictureLoader& load);
