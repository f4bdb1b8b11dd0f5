#pragma once

#include <string>

#include "engine/KeystrokeRing.h"

// The figures of the result screen, in symbols per minute cut toward zero. A symbol is a right
// measured key; the time is that of right and wrong measured keys alike.
struct ResultFigures {
    int lineSpeed = 0;     // the keys measured since the previous result
    int averageSpeed = 0;  // every measured key still in the ring
    int errors = 0;        // wrong keys measured since the previous result

    bool operator==(const ResultFigures&) const = default;
};

// The figures of a ring whose new keys have not been counted yet; the ring is left as it is.
ResultFigures FiguresOf(const KeystrokeRing& ring);

std::u16string LineSpeedText(int lineSpeed);
std::u16string AverageSpeedText(int averageSpeed);
std::u16string ErrorsText(int errors);
