#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/KeyCap.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

// The keyboard drawn as a heat map: the view's keyboard in the same geometry, each key filled
// by a colour from its figure, a key without a figure (never typed) left black, and a legend
// of the scale above it. It knows nothing of what the figures mean.

// The characters of each key in the order the heat map takes its figures: row by row, key by
// key, then the space bar (" "). Unshifted, shifted and AltGr: the key's name.
std::vector<std::u16string> HeatMapKeys(const KeyRows& rows);

// In the same order, the characters whose keystrokes each key's figures count: its own (a
// character on two keys only for the first that types it with the fewest modifiers), and every
// character on no key that a dead key composes with a letter, for both the dead key and the
// letter's key, as both are pressed to type it.
std::vector<std::u16string> HeatMapCountedKeys(const KeyRows& rows);

// The colour of a share of the scale (0 to 1, outside cut to it): dark green through yellow to
// red.
Color HeatColor(double share);

struct HeatScale {
    double low = 0;   // the figure that gets HeatColor(0)
    double high = 1;  // the figure that gets HeatColor(1)
    std::u16string title, lowText, highText;
    std::u16string neverText = u"never typed";  // beside the legend's unfilled key
};

// `figures` has one entry per HeatMapKeys entry; a missing one is a key never typed. With no
// figure at all, only `emptyText` is drawn, centred.
void DrawHeatMap(Surface& surface, const KeyRows& rows, const Font& font, Size client,
                 const std::vector<std::optional<double>>& figures, const HeatScale& scale,
                 const std::u16string& emptyText);

// The index in HeatMapKeys of the key under a point, or -1.
int HeatMapKeyAt(const KeyRows& rows, Size client, int x, int y);
