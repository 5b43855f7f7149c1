#pragma once

#include <optional>
#include <set>

#include "core/types.h"

class Hands;

// Spends coins in the stat list: on what the quest asks for, or else on what gives the most for its price.
class Upgrades {
public:
    explicit Upgrades(Hands& hands) : m_hands(hands) {}

    // Grows in step with the damage that the hero deals and stands; only its ratios mean anything.
    static double Strength();

    // A cautious player, one who has just died, puts as much into health as into attack.
    void Buy(bool cautious);

private:
    bool IsOpen(PlayerStats stat);
    std::optional<PlayerStats> Choose(bool cautious);

    Hands& m_hands;
    std::set<PlayerStats> m_opened;
};
