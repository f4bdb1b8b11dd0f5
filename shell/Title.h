#pragma once

#include <string>

// The frame's title: the product name, and while an exercise line is being typed (sequential,
// measured or correcting) " : " and the current entry's display name.
std::u16string MakeTitle(int viewMode, const std::u16string& entryTitle);
