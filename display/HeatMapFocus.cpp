/*
 * Finds which key an arrow key leads to and where a key lies, by searching a list of placed keys
 * rebuilt from the layout at each call. PlacedRows numbers the keys across the rows with the space
 * bar last, and both public functions look their index up in its result.
 */
#include "display/HeatMapFocus.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/Keyboard.h"

namespace {

struct Placed {
    int index;
    Rect area;
};

// The keys by row as they are drawn, the space bar as a row of its own under them.
std::vector<std::vector<Placed>> PlacedRows(const KeyRows& rows, Size client) {
    const KeyboardLayout layout = LayOutKeyboard(rows, client);
    std::vector<std::vector<Placed>> placed;
    int index = 0;
    for (const auto& row : layout.keys) {
        std::vector<Placed> keys;
        for (const Rect& square : row) keys.push_back({index++, square});
        // An empty row is left out, so up and down step over it and each row kept has a front key.
        if (!keys.empty()) placed.push_back(std::move(keys));
    }
    const RectF& bar = layout.spaceBar;
    // With its rounded ends, which reach a quarter of its height past each side.
    const float end = bar.height / 4;
    // Added even when there are no keys, so the list is never empty. The area is in whole pixels:
    // a bar 215 wide and 41 high becomes 236 wide.
    placed.push_back(
        {{index, Rect{int(std::floor(bar.x - end)), int(std::floor(bar.y)),
                      int(std::ceil(bar.width + 2 * end)), int(std::ceil(bar.height))}}});
    return placed;
}

int Middle(const Rect& r) {
    return r.x + r.width / 2;
}

}  // namespace

int HeatMapKeyToward(const KeyRows& rows, Size client, int from, KeyStep step) {
    const std::vector<std::vector<Placed>> placed = PlacedRows(rows, client);
    for (std::size_t r = 0; r < placed.size(); ++r) {
        for (std::size_t k = 0; k < placed[r].size(); ++k) {
            if (placed[r][k].index != from) continue;
            switch (step) {
                case KeyStep::Left:
                    return k > 0 ? placed[r][k - 1].index : from;
                case KeyStep::Right:
                    return k + 1 < placed[r].size() ? placed[r][k + 1].index : from;
                case KeyStep::Up:
                case KeyStep::Down: {
                    const bool up = step == KeyStep::Up;
                    if ((up && r == 0) || (!up && r + 1 == placed.size())) return from;
                    const std::vector<Placed>& next = placed[up ? r - 1 : r + 1];
                    const int middle = Middle(placed[r][k].area);
                    const Placed* nearest = &next.front();
                    // On a tie the key further left stays. From the space bar, middle x0 + 287, up
                    // to a fourth row with middles at x0 + 262 and x0 + 314, the distances 25 and
                    // 27 choose the first.
                    for (const Placed& key : next)
                        if (std::abs(Middle(key.area) - middle) <
                            std::abs(Middle(nearest->area) - middle))
                            nearest = &key;
                    return nearest->index;
                }
            }
        }
    }
    // Reached when no placed key has the index; on a keyboard without keys this gives the space
    // bar.
    return placed.front().front().index;
}

std::optional<Rect> HeatMapKeyRect(const KeyRows& rows, Size client, int index) {
    for (const auto& row : PlacedRows(rows, client))
        for (const Placed& key : row)
            if (key.index == index) return key.area;
    return std::nullopt;
}
