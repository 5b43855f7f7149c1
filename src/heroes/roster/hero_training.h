#pragma once

#include <functional>

class Character;
struct CharacterPromotion;

// What the player pays for on the hero screen: experience, promotions and the heroes that are sold for gems.
// The screen's level-up step and gem purchase, and the promotion panel's confirm, keep their sounds, effects and
// offers and leave the paying here, where both views share one order: the price is taken only once the controller
// has granted, so that neither can take a price for nothing or spend what the purse does not hold.
class HeroTraining {
public:
    static constexpr int EVOLUTION_LEVEL = 100;

    // Worked out at each ask from the stat totals and the purse, rather than kept (`m_expPerShard`, `m_hasShard`).
    static int ExpPerShard();
    static bool HasShard();
    // Turns one shard into experience, and that into levels and their mastery points. What the cap holds back stays
    // banked until the first shard after a promotion. `spent` runs once the shard is spent, before the levels.
    static void SpendShard(const Character& hero, const std::function<void()>& spent = {});

    // Null at the highest promotion.
    static const CharacterPromotion* NextPromotion(const Character& hero);
    static bool HasCoinsFor(const CharacterPromotion& promotion);
    static bool HasTearsFor(const CharacterPromotion& promotion);
    // These two take the price only when they succeed. `accepted` runs once the promotion is made, before the price
    // is taken.
    static bool BuyPromotion(const Character& hero, const std::function<void()>& accepted = {});
    static bool BuyWithGems(const Character& hero);

    static bool HasGemsFor(const Character& hero);
    static bool CanEvolve(const Character& hero);
};
