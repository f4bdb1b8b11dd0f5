/*
 * Steps round a folder's pictures, choosing the next name from a fresh listing and then loading
 * that file.
 */
#include "shell/Slideshow.h"

#include "platform/Files.h"

NextPicture ChooseNextPicture(const std::vector<std::string>& listing, std::uint32_t index) {
    NextPicture next;
    next.index = index + 1;  // unsigned: 4294967295 becomes 0
    if (listing.empty()) return next;
    if (next.index >= listing.size()) next.index = 0;
    next.name = listing[next.index];
    return next;
}

void LoadNextImage(const std::string& folder, std::uint32_t& index,
                   std::unique_ptr<Picture>& picture, const PictureLoader& load) {
    const NextPicture next = ChooseNextPicture(ListJpgFiles(folder), index);
    index = next.index;
    if (!next.name) return;
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += *next.name;
    // The old picture is freed before the new one loads, so both are not held at once; a loader
    // that returns null leaves no picture.
    picture.reset();
    picture = load(path);
}
