#include "store/summon/summon_controller.h"

#include <algorithm>

#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_rules.h"

namespace {

// Each kind's `GetRandomItem`, shared. A roll that lands on a tier with no items draws nothing, as a roll outside
// every band does: picking an index of an empty list would read past it and crash.
template <typename Item>
const EquippableItem* GetRandomItem(const std::vector<const Item*>& availableItems) {
    return availableItems.empty() ? nullptr : availableItems[Random::Range(0, static_cast<int>(availableItems.size()))];
}

const EquippableItem* DrawItem(SummonType type) {
    const std::optional<ItemRarity> rarity = SummonRules::RollRarity(type);
    if (!rarity) return nullptr;

    const ConfigLoader& configs = ConfigLoader::instance();
    switch (type) {
        case SummonType::Gear: return GetRandomItem(configs.gearConfig->GetGearsByRarity(*rarity));
        case SummonType::Skill: return GetRandomItem(configs.skillConfig->GetSkillByRarity(*rarity));
        case SummonType::Companion: return GetRandomItem(CompanionModel::config->GetCompanionsByRarity(*rarity));
        case SummonType::Talisman: return GetRandomItem(configs.talismanConfig->GetTalismansByRarity(*rarity));
        case SummonType::Toy: return GetRandomItem(ToyModel::toyConfig->GetToysByRarity(*rarity));
    }
    return nullptr;
}

using Copies = std::vector<std::pair<std::string, int>>;

// Not held yet, and not among the batch's copies so far: a second copy in one batch is no first one.
bool IsFirstCopy(const EquippableItem& item, const Copies& collected) {
    return !MainModel::IsEquippableItemCollected(item.itemID) &&
           std::ranges::find(collected, item.itemID, &Copies::value_type::first) == collected.end();
}

}  // namespace

SummonBatch SummonController::Summon(SummonType type, int amount, int multiplier) {
    SummonBatch batch;
    Copies collected;

    for (int draw = 0; draw < amount; ++draw) {
        const EquippableItem* item = DrawItem(type);
        if (!item) continue;

        batch.items.push_back(item);
        if (type == SummonType::Toy) {
            collected.emplace_back(item->itemID, 1);
            // A toy drawn is also kept as a toy of its own, with its buffs: a new id, level 1, unlocked and bare, kept
            // and announced, then one buff for each unlock condition its rarity meets. The toy controller makes it, as
            // for a toy that a reward or the membership hands out, so that the three keep one shape.
            ToyController::CreateToy(static_cast<const Toy&>(*item));
            continue;
        }
        if (IsFirstCopy(*item, collected)) {
            // Counted among the items shown: otherwise a draw that yields nothing would move the highlight off its
            // item.
            if (item->rarity >= ItemRarity::Epic) batch.firstValuableIndexs.push_back(std::ssize(batch.items) - 1);
            item->BookFirstCopy(static_cast<const MergeableItem*>(item)->statsSource());
        }
        collected.emplace_back(item->itemID, 1);
        // The debug multiplier's extra copies, at once. A multiplier of 1 would add none, so it is not asked.
        // The companion's go through the facade.
        if (multiplier > 1) {
            if (type == SummonType::Companion) {
                ModuleBridge::CollectEquippableItem(item->itemID, multiplier - 1);
            } else {
                MainModel::CollectEquippableItem(item->itemID, multiplier - 1);
            }
            ModuleBridge::CollectSummonItem(type, multiplier - 1);
        }
    }

    MainModel::CollectEquippableItems(collected);
    // The companion counter grows through the companion feature's bridge.
    if (type == SummonType::Companion) {
        CompanionBridge::SummonCompanionItem(static_cast<int>(collected.size()));
    } else {
        ModuleBridge::CollectSummonItem(type, static_cast<int>(collected.size()));
    }
    GameController::UpdateCollectEquipableItem();
    if (type != SummonType::Talisman) SummonRules::CheckLevelUp(type);
    return batch;
}

std::optional<SummonType> SummonController::BannerOf(const EquippableItem* item) {
    if (dynamic_cast<const Weapon*>(item) || dynamic_cast<const Armor*>(item)) return SummonType::Gear;
    if (dynamic_cast<const Skill*>(item)) return SummonType::Skill;
    if (dynamic_cast<const Companion*>(item)) return SummonType::Companion;
    if (dynamic_cast<const Talisman*>(item)) return SummonType::Talisman;
    if (dynamic_cast<const Toy*>(item)) return SummonType::Toy;
    return std::nullopt;
}

int SummonController::GetAdsLeft(SummonType type) {
    // A daily limit below nothing, which the table allows, counts as none: the clamp of the count would have its
    // bounds crossed, which is undefined.
    const int perDay = std::max(0, ConfigLoader::instance().summonConfig->GetMaxAdsPerDay(type));
    // A saved count past the limit would report videos left below nothing, and one below 0 more than the day allows.
    return perDay - std::clamp(MainModel::summonWithAdCount().Get(type), 0, perDay);
}

bool SummonController::IsToyStoreFull() {
    return std::ssize(ToyModel::toyDataContainer().toyDatas) >= ToyModel::toyConfig->maxToyAmount;
}
