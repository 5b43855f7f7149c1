/*
 * Derives a ring's figures from its few stored numbers and the catalogue in RingModel::ringConfig,
 * which RingModel::Init must have set. Enhance costs and dismantle powder go by the grade of the
 * ring's definition, ATK and HP by the ring's own grade. A ring still being forged, which has no
 * definition yet, therefore has an attack but no cost.
 */
#include "equipment/rings/ring_data.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"

namespace {

constexpr float GROWTH_PER_RING_LEVEL = 1.0668f;
constexpr int MAX_OPTION_DRAWS = 100'000;

const RingRarityConfig* SettingsOfDefinition(const RingData& data) {
    const Ring* ring = data.GetRing();
    return ring ? RingModel::ringConfig->GetRingRarityConfig(ring->ringRarity) : nullptr;
}

// `base` picks baseAtk or baseHP. Level 1 leaves the base as it is: a base of 10 at ring level 2,
// enhanced twice in a band of ratio 1.1, gives 10 * 1.0668 * 1.21, about 12.9.
float Bonus(const RingData& data, float RingRarityConfig::* base) {
    const RingConfig& config = *RingModel::ringConfig;
    const RingRarityConfig* settings = config.GetRingRarityConfig(data.grade());
    // Only a damaged save holds a grade past S; such a ring gives nothing rather than read grade settings that are not
    // there and crash.
    if (!settings) return 0;
    // The ratio of the ring level's band counts for every enhancement; a negative enhance level
    // counts as none.
    const float enhanced =
        std::pow(config.GetEnhnaceBonusRatio(data.ringLevel), static_cast<float>(std::max(0, data.ringEnhanceLevel)));
    return settings->*base * std::pow(GROWTH_PER_RING_LEVEL, static_cast<float>(data.ringLevel) - 1) * enhanced;
}

}  // namespace

void RingOption::Read(const DataNode& in) {
    in.Field("optionType", optionType);
    in.Optional("impactStats", impactStats);
    in.Optional("slope", slope);
    in.Optional("intercept", intercept);
}

// Rounded down: slope 0.5 and intercept 2 give 3 at level 3, not 3.5.
float RingOption::GetBonusStatsValue(int ringLevel) const {
    return std::floor(slope * static_cast<float>(ringLevel) + intercept);
}

void RingBattleOption::Read(const DataNode& in) {
    in.Field("impactStats", impactStats);
    in.Field("minValue", minValue);
    in.Field("maxValue", maxValue);
    // An upside-down range has no whole number to draw: every draw would give minValue, above the top of the range.
    in["maxValue"].Require(maxValue >= minValue, "is below minValue");
    in.Optional("value", value);
}

// Draws again until the value is a multiple of the step, so a range of 3 to 12 ends at 5 or 10,
// while a cooldown takes any whole number. A range without a multiple, such as 6 to 9, keeps its
// last draw once the draws run out, where an unbounded loop would hang.
void RingBattleOption::UpdateBonusValue() {
    const int step = impactStats == PlayerStats::SkillCooldown ? 1 : 5;
    for (int draw = 0; draw < MAX_OPTION_DRAWS; ++draw) {
        value = Random::Range(minValue, maxValue + 1);
        if (value % step == 0) return;
    }
}

const Ring* RingData::GetRing() const {
    return RingModel::ringConfig->GetRing(ringID);
}

RingEnhanceCheck RingData::CheckEnhanceable() const {
    const RingRarityConfig* settings = SettingsOfDefinition(*this);
    if (!settings) return {};
    const int cost = GetEnhanceCost(*settings);
    // With three costs, levels 0 to 2 can still rise and level 3 is the top.
    const bool isMax = ringEnhanceLevel >= std::ssize(settings->enhanceCosts);
    return {.canEnhance = !isMax && MainModel::GetResource(ResourceType::Powder) >= cost, .cost = cost, .isMax = isMax};
}

int RingData::GetEnhanceCost(const RingRarityConfig& ringRarityConfig) const {
    // At the top level the index equals the size of the list, so a plain subscript would read past
    // its end.
    return ClampedAt(ringRarityConfig.enhanceCosts, ringEnhanceLevel);
}

void RingData::Enhance(int cost) {
    ++ringEnhanceLevel;
    GameController::UpdateResource(ResourceType::Powder, -cost, true);
}

int RingData::GetDismantlePowder() const {
    const RingRarityConfig* settings = SettingsOfDefinition(*this);
    if (!settings) return -1;
    // The top enhance level is the count of costs, whose own entry is the last of the dismantle table.
    const int level = std::clamp(ringEnhanceLevel, 0, static_cast<int>(settings->enhanceCosts.size()));
    return settings->dismantlePowders[level];
}

void RingData::Dismantle() const {
    // Skips the -1 of missing settings, which would otherwise take a powder away.
    if (const int powder = GetDismantlePowder(); powder > 0) {
        GameController::UpdateResource(ResourceType::Powder, powder, false);
    }
}

float RingData::GetAttack() const {
    return Bonus(*this, &RingRarityConfig::baseAtk);
}

float RingData::GetHP() const {
    return Bonus(*this, &RingRarityConfig::baseHP);
}
