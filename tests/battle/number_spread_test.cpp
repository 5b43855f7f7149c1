#include "battle/hud/number_spread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Rect Solid(Vec2 centre, Vec2 size) {
    return Rect::Around(centre, size * 0.9f);
}

// A burst of hits on one spot: every number finds its own room until the ring is full, and none hides another.
TEST(NumberSpreadTest, NumbersLandingOnOneSpotNeverHideEachOther) {
    const Vec2 wanted{100, 200};
    for (const Vec2 size : {Vec2{170, 60}, Vec2{221, 143}}) {
        std::vector<Rect> shown;
        for (int hit = 0; hit < 7; ++hit) {
            const std::optional<Vec2> place = SpreadNumber(wanted, size, shown);
            ASSERT_TRUE(place) << "hit " << hit;
            for (const Rect& other : shown) {
                EXPECT_TRUE(Solid(*place, size).Intersection(Solid(other.center(), other.size())).empty());
            }
            // Never far from the foe: within a number's breadth beside it and its height above or below.
            EXPECT_LE(std::abs(place->x - wanted.x), 1.1f * size.x + 0.5f);
            EXPECT_LE(std::abs(place->y - wanted.y), 0.95f * size.y + 0.5f);
            shown.push_back(Rect::Around(*place, size));
        }
        EXPECT_FALSE(SpreadNumber(wanted, size, shown)) << "the eighth has no room left";
    }
}

TEST(NumberSpreadTest, AFreeSpotIsTakenAsItIsAndABarIsLeftClear) {
    EXPECT_EQ(SpreadNumber({0, 0}, {100, 50}, {}), Vec2(0, 0));
    const Rect far = Rect::Around({0, 500}, {100, 50});
    EXPECT_EQ(SpreadNumber({0, 0}, {100, 50}, std::vector{far}), Vec2(0, 0));

    // A health bar across the wanted place sends the number off it.
    const Rect bar = Rect::Around({0, 0}, {200, 20});
    const std::optional<Vec2> place = SpreadNumber({0, 0}, {100, 50}, std::vector{bar});
    ASSERT_TRUE(place);
    EXPECT_TRUE(Solid(*place, {100, 50}).Intersection(Solid(bar.center(), bar.size())).empty());
}

// The foes fight beside the hero: a number that its foe's health bar sends aside does not land on the hero's figure,
// nor below it, whence it would rise over it; with no place off the figure it goes where the spread alone puts it.
TEST(NumberSpreadTest, ANumberKeepsOffTheHeroWhileTheRingHasRoom) {
    const Vec2 size{221, 143};
    const Rect hero{{-414, 221}, {-143, 479}};
    constexpr float RISE = 60;
    const Rect reach{hero.min - Vec2{0, RISE}, hero.max};
    // The case seen in play: the bar over the foe closes the places above, and the first beside it is on the hero.
    const Vec2 wanted{-100, 346};
    const std::vector<Rect> bar{Rect::Around({-100, 425}, {90, 60})};
    ASSERT_TRUE(Solid(*SpreadNumber(wanted, size, bar), size).Overlaps(hero));

    const std::optional<Vec2> place = SpreadNumberOffHero(wanted, size, bar, hero, RISE);
    ASSERT_TRUE(place);
    EXPECT_TRUE(Solid(*place, size).Intersection(reach).empty());
    EXPECT_TRUE(Solid(*place, size).Intersection(Solid(bar[0].center(), bar[0].size())).empty());

    // Wanted on the hero with nothing else about: the hero alone moves it.
    const std::optional<Vec2> off =
        SpreadNumberOffHero(hero.center(), {100, 50}, {}, Rect::Around(hero.center(), {120, 60}), 0);
    ASSERT_TRUE(off);
    EXPECT_NE(*off, hero.center());

    // Every place off the figure taken: the number keeps what the spread gives it.
    std::vector<Rect> crowd;
    for (const Vec2 step : {Vec2{0.55f, 0.95f}, Vec2{1.1f, 0}, Vec2{0.55f, -0.95f}, Vec2{0, 0}}) {
        crowd.push_back(Rect::Around(wanted + step * size, size));
    }
    EXPECT_EQ(SpreadNumberOffHero(wanted, size, crowd, hero, RISE), SpreadNumber(wanted, size, crowd));
    EXPECT_TRUE(SpreadNumber(wanted, size, crowd));
}

}  // namespace
