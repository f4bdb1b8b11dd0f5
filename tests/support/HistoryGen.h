#pragma once

#include <cstdint>
#include <vector>

#include "history/LineHistory.h"

// Lines as a learner types them, the same for the same seed: lesson, measured and correcting
// lines of 20 to 55 characters of frequent words in layouts "0" and "1", about one key in twenty
// wrong (followed by the right one), intervals of 80 to 700 ms and a longer first key. Line i ends
// at startUtcMs + i * stepMs.
std::vector<FinishedLine> GenerateLines(std::uint32_t seed, int count, std::int64_t startUtcMs,
                                        std::int64_t stepMs);
