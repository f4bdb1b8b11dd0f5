#include <gtest/gtest.h>

#include "display/HeatMapFocus.h"

namespace {

// Two keys, two keys, one key, each row set further right; the space bar far right under them.
// In 1000 x 600 the keys' middles lie at x 472 and 524, 534 and 586, 544; the bar's at 787.
KeyRows SmallRows() {
    return {{{u"a", u"A"}, {u"s", u"S"}}, {{u"d", u"D"}, {u"1", u"!"}}, {{u"f", u"F"}}};
}

}  // namespace

TEST(HeatMapFocus, ArrowsMoveAlongARowAndToTheNearestKeyOfTheNextRow) {
    enum { a, s, d, one, f, space };
    struct Case {
        int from;
        KeyStep step;
        int to;
    };
    const Case cases[] = {
        {-1, KeyStep::Down, a},        {99, KeyStep::Left, a},
        {a, KeyStep::Right, s},        {s, KeyStep::Right, s},
        {a, KeyStep::Left, a},         {s, KeyStep::Left, a},
        {a, KeyStep::Up, a},           {a, KeyStep::Down, d},
        {s, KeyStep::Down, d},         {d, KeyStep::Up, s},
        {one, KeyStep::Up, s},         {one, KeyStep::Down, f},
        {f, KeyStep::Down, space},     {space, KeyStep::Up, f},
        {space, KeyStep::Down, space}, {space, KeyStep::Right, space},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeatMapKeyToward(SmallRows(), {1000, 600}, c.from, c.step), c.to)
            << "from " << c.from << " step " << int(c.step);
}

TEST(HeatMapFocus, AKeysAreaIsWhereItIsDrawn) {
    const auto key = HeatMapKeyRect(SmallRows(), {1000, 600}, 3);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, (Rect{562, 303, 49, 49}));
    // The space bar with its rounded ends.
    const auto bar = HeatMapKeyRect(SmallRows(), {1000, 600}, 5);
    ASSERT_TRUE(bar);
    EXPECT_EQ(*bar, (Rect{669, 464, 236, 41}));
    EXPECT_FALSE(HeatMapKeyRect(SmallRows(), {1000, 600}, 6));
}
