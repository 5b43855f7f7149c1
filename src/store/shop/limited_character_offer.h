#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "quests/battle_pass/battle_pass_model.h"

// The season hero that the special page sells: a hero of an ended battle pass season that the player lacks.
class LimitedCharacterOffer {
public:
    // The hero picked on the page; the pack pays it while it is still on offer. Kept here as well as on the page
    // (`m_currentCharacterId`): the store's grant pays the pack, also when it completes with the page closed.
    static inline std::string selected;

    // Ended seasons by the calendar's dates, not by a stamp.
    static std::vector<std::string> Heroes() { return BattlePassModel::GetAllCharacterBattlePassEndDate(Clock::Now()); }

    // The picked hero, or the first on offer; empty when none is.
    static std::string HeroToGrant() {
        const std::vector<std::string> heroes = Heroes();
        if (std::ranges::find(heroes, selected) != heroes.end()) return selected;
        return heroes.empty() ? std::string() : heroes.front();
    }
};
