#pragma once

#include <string>

#include "course/Combination.h"

// The two lines a drill target gives: its pair of characters written 8 times, and a piece of two
// or three characters written 5 times, each with up to two spaces trimmed from both ends.
std::u16string MakePairLine(const CCombination& target);
std::u16string MakeTripleLine(const CCombination& target);
// One space off the start, then one off the end; an empty text stays empty.
void TrimEdgeSpaces(std::u16string& text);
