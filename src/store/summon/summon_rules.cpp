#include "store/summon/summon_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "companions/companion_bridge.h"
#include "core/config_loader.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "store/summon/summon_config.h"

namespace {

const SummonConfig& Config() {
    return *ConfigLoader::instance().summonConfig;
}

// The items that all levels below this one took together; levels past the table repeat its last row. Summed in 64
// bits: a damaged save's level far past the table would overflow an int's sum and fill the bar from a wrong start.
// The repeats are counted in one product rather than looked up row by row: such a level, in the millions, would hold
// the frame for as many look-ups at every refresh of the bar.
int64_t ItemsBefore(const std::vector<SummonRateValue>& rows, int level) {
    const int inTable = std::min(level, static_cast<int>(rows.size()));
    int64_t items = int64_t{level - inTable} * rows.back().levelUpCondition;
    for (int i = 0; i < inTable; ++i) items += rows[i].levelUpCondition;
    return items;
}

// The companion banner reads its level through the companion feature's bridge.
int LevelOf(SummonType summonType) {
    return summonType == SummonType::Companion ? CompanionBridge::GetCompanionSummonLevel()
                                               : ModuleBridge::GetSummonLevel(summonType);
}

SummonProgress ProgressAt(SummonType summonType, int64_t count) {
    // A damaged save's level below 0 or count below the level's start reads as the first level's empty bar, not as
    // "Lv.0" or a count below nothing such as "-5/70"; such a level rises from the first, as the bar shows it.
    const int level = std::max(0, LevelOf(summonType));
    const SummonRateValue* rates = Config().GetSummonRateValue(summonType, level);
    // A type the summon table lacks shows its saved level with no bar to fill, where reading the row that is not there
    // would crash.
    if (!rates) return {.level = level};

    const int64_t before = ItemsBefore(Config().GetSummonRateConfig(summonType)->values, level);
    const int64_t progress = std::max<int64_t>(0, count - before);
    return {.level = level, .progress = static_cast<int>(progress), .condition = rates->levelUpCondition};
}

}  // namespace

std::string SummonProgress::Text() const {
    return fmt::format("{}/{}", progress, condition);
}

std::string SummonProgress::LevelText() const {
    // Widened before the 1 is added: the highest saved level would overflow to a negative "Lv." text.
    return fmt::format("Lv.{}", int64_t{level} + 1);
}

ItemRarity SummonRules::TopTier(SummonType summonType) {
    const bool fiveTiers = summonType == SummonType::Talisman || summonType == SummonType::Toy;
    return fiveTiers ? ItemRarity::Legendary : ItemRarity::Exotic;
}

std::optional<ItemRarity> SummonRules::RollRarity(SummonType summonType) {
    const SummonRateValue* rates = Config().GetSummonRateValue(summonType, LevelOf(summonType));
    // A type the summon table lacks, which its loader allows, has no odds: its draws give nothing, where reading the
    // row that is not there would crash.
    if (!rates) return std::nullopt;
    // Talismans roll from 1, so that a roll of 0 cannot land in their empty common tier.
    // The shared generator never draws 100 itself; that draw would land on the top tier all the same.
    const float lowest = summonType == SummonType::Talisman ? 1.0f : 0.0f;
    return rates->GetRarity(Random::Range(lowest, 100.0f), TopTier(summonType));
}

// The bar counts the companions summoned through the companion feature's bridge, the other banners' items through the
// facade.
SummonProgress SummonRules::GetProgress(SummonType summonType) {
    return ProgressAt(summonType, summonType == SummonType::Companion ? CompanionBridge::GetSummonAmount()
                                                                      : ModuleBridge::GetSummonItemAmount(summonType));
}

bool SummonRules::CheckLevelUp(SummonType summonType) {
    // The level-up counts through the facade, the companion's too.
    const SummonProgress progress = ProgressAt(summonType, ModuleBridge::GetSummonItemAmount(summonType));
    if (!progress.IsComplete()) return false;
    // The companion level rises through the companion feature's bridge.
    if (summonType == SummonType::Companion) {
        CompanionBridge::UpdateCompanionSummonLevel(progress.level + 1);
    } else {
        ModuleBridge::UpdateSummonLevel(summonType, progress.level + 1);
    }
    return true;
}
