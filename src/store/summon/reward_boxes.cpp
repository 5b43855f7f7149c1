#include "store/summon/reward_boxes.h"

#include <algorithm>

#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/save/save_service.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/mergeable_item.h"
#include "store/summon/summon_config.h"

namespace {

enum class Kind { Gear, Skill, Companion };

template <typename Item>
const EquippableItem* PickOne(const std::vector<const Item*>& items) {
    return items.empty() ? nullptr : items[Random::Range(0, static_cast<int>(items.size()))];
}

const EquippableItem* PickItem(Kind kind, ItemRarity rarity) {
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (kind) {
        case Kind::Gear: return PickOne(configs.gearConfig->GetGearsByRarity(rarity));
        case Kind::Skill: return PickOne(configs.skillConfig->GetSkillByRarity(rarity));
        case Kind::Companion: return PickOne(CompanionModel::config->GetCompanionsByRarity(rarity));
    }
    return nullptr;
}

}  // namespace

bool RewardBoxDraw::IsHighlighted(int position) const {
    return std::ranges::count(fisrtValuableGear, position) + std::ranges::count(fisrtValuableSkill, position) +
               std::ranges::count(fisrtValuableCompanion, position) >
           0;
}

int RewardBoxes::DrawCount(BoxSummonType type) {
    switch (type) {
        case BoxSummonType::SummonBox: return 15;
        case BoxSummonType::LargeSummonBox: return 35;
        case BoxSummonType::MegaSummonBox: return 105;
    }
    return 0;
}

void RewardBoxes::Queue(BoxSummonType type) {
    queue.Edit([type](std::vector<int>& boxes) { boxes.push_back(static_cast<int>(type)); });
    // A box is a reward already earned: it goes to the device with this frame, gate or no gate, and with the rest of
    // the grant that queued it.
    ConfigLoader::instance().cloudSave().SaveAtEndOfFrame();
}

std::optional<BoxSummonType> RewardBoxes::Next() {
    if (queue().empty()) return std::nullopt;
    return static_cast<BoxSummonType>(queue().front());
}

RewardBoxRates RewardBoxRates::AtCurrentLevels() {
    const SummonConfig& summons = *ConfigLoader::instance().summonConfig;
    return {
        .gear = summons.GetSummonRateValue(SummonType::Gear, ModuleBridge::GetSummonLevel(SummonType::Gear)),
        .skill = summons.GetSummonRateValue(SummonType::Skill, ModuleBridge::GetSummonLevel(SummonType::Skill)),
        .companion = summons.GetSummonRateValue(SummonType::Companion, CompanionBridge::GetCompanionSummonLevel()),
    };
}

std::optional<RewardBoxDraw> RewardBoxes::OpenNext(const RewardBoxRates& rates) {
    const std::optional<BoxSummonType> type = Next();
    if (!type) return std::nullopt;
    RewardBoxDraw draw = Draw(*type, rates);
    queue.Edit([](std::vector<int>& boxes) { boxes.erase(boxes.begin()); });
    ConfigLoader::instance().cloudSave().SaveAtEndOfFrame();
    return draw;
}

RewardBoxDraw RewardBoxes::Draw(BoxSummonType type, const RewardBoxRates& rates) {
    RewardBoxDraw draw{.type = type};
    const int count = DrawCount(type);
    for (int position = 0; position < count; ++position) {
        const auto kind = static_cast<Kind>(Random::Range(0, 3));
        const SummonRateValue* row = kind == Kind::Gear    ? rates.gear
                                     : kind == Kind::Skill ? rates.skill
                                                           : rates.companion;
        // A banner missing from the summon table has no rates to draw from; reading through it would crash the box.
        if (!row) continue;
        // Boxes stop at Legendary, whatever the row says above it. The shared generator draws below 100, reaching it
        // only when a draw just short of it rounds up to a float; the tier that holds 100 holds the rolls just below
        // it all the same.
        const std::optional<ItemRarity> rarity = row->GetRarity(Random::Range(0.0f, 100.0f), ItemRarity::Legendary);
        const EquippableItem* item = rarity ? PickItem(kind, *rarity) : nullptr;
        // A rarity with no item of this kind in the tables draws nothing rather than crashing the box.
        if (!item) continue;

        // Positions count the items shown, so that a draw that found nothing leaves no gap.
        const int shown = static_cast<int>(draw.result.size());
        draw.result.push_back(item);
        if (!MainModel::IsEquippableItemCollected(item->itemID)) {
            if (item->rarity > ItemRarity::Rare) {
                (kind == Kind::Gear    ? draw.fisrtValuableGear
                 : kind == Kind::Skill ? draw.fisrtValuableSkill
                                       : draw.fisrtValuableCompanion)
                    .push_back(shown);
            }
            item->BookFirstCopy(static_cast<const MergeableItem*>(item)->statsSource());
        }
        // At once, so that a second copy in the same box counts as owned.
        MainModel::CollectEquippableItem(item->itemID, 1);
    }
    GameController::UpdateCollectEquipableItem();
    return draw;
}
