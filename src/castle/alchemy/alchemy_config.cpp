#include "castle/alchemy/alchemy_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "castle/alchemy/alchemy_model.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "ui/ui_config.h"

namespace {

using Items = std::vector<const MergeableItem*>;

// Truncated toward zero. A damaged ratio can take an amount or a price past the whole numbers that an int holds,
// where it stops at the nearer end: cast from past them, it is undefined and comes out as a negative day's elixir,
// room or price.
int WholeAmount(double value) {
    // A NaN ratio would pass the clamp unchanged, and casting NaN to an int is undefined.
    if (std::isnan(value)) return 0;
    constexpr double LEAST = std::numeric_limits<int>::min(), MOST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, LEAST, MOST));
}

template <class Item>
Items AsItems(const std::vector<const Item*>& items) {
    return {items.begin(), items.end()};
}

Items CatalogueOf(EquippableItemType type) {
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (type) {
        case EquippableItemType::Weapon: return AsItems(configs.gearConfig->GetAllWeapons());
        case EquippableItemType::Armor: return AsItems(configs.gearConfig->GetAllArmors());
        case EquippableItemType::Skill: return AsItems(configs.skillConfig->GetAllSkills());
        case EquippableItemType::Companion: return AsItems(CompanionModel::config->GetAllCompanions());
    }
    return {};
}

}  // namespace

const MergeableItem* AlchemyItem::GetDefinition() const {
    // No caller asks a resource offer today; it stays so that the unused item fields a resource offer still keeps in
    // the shop document never make it book or show an item.
    if (itemType != AlchemyItemType::EquippableItem) return nullptr;
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (equippableItemType) {
        case EquippableItemType::Weapon: return configs.gearConfig->GetWeapon(equippableItemID);
        case EquippableItemType::Armor: return configs.gearConfig->GetGear(equippableItemID);
        case EquippableItemType::Skill: return configs.skillConfig->GetSkill(equippableItemID);
        case EquippableItemType::Companion: return CompanionModel::config->GetCompanion(equippableItemID);
    }
    return nullptr;
}

std::string AlchemyItem::GetIcon() const {
    if (itemType == AlchemyItemType::Resource) {
        return ConfigLoader::instance().resourceConfig->GetIconResource(resourceType);
    }
    const EquippableItem* definition = GetDefinition();
    return definition ? definition->GetIcon() : "";
}

int AlchemyItem::GetPrice() const {
    if (resourceType != ResourceType::SlimeStone) return elexirCost;
    return WholeAmount(std::floor(elexirCost * static_cast<double>(AlchemyModel::slimeStoneCostRatio())));
}

void AlchemyItem::RenewEquippableItem() {
    const Items candidates = Catalogue::OfRarity(CatalogueOf(equippableItemType), itemRarity);
    if (!candidates.empty()) equippableItemID = Random::Pick(candidates)->itemID;
}

void AlchemyItem::OnBuy(Vec2 position) const {
    if (itemType == AlchemyItemType::Resource) {
        GameController::UpdateResource(resourceType, value, true);
        GameController::CollectItemUIEffect(GetIcon(), value, position, true);
        return;
    }

    const MergeableItem* definition = GetDefinition();
    // Booked with the item's own source rather than the offer's: a weapon that an armor offer names would otherwise
    // leave its first copy's owned effect with the armors', where the weapon's level-ups never reach it.
    if (definition && !MainModel::IsEquippableItemCollected(equippableItemID)) {
        definition->BookFirstCopy(definition->statsSource());
    }
    ModuleBridge::CollectEquippableItem(equippableItemID, value);
    if (equippableItemType != EquippableItemType::Skill) {
        GameController::CollectItemUIEffect(GetIcon(), value, position, false);
    }
}

void AlchemyItem::Read(const DataNode& in) {
    in.Field("itemType", itemType);
    // Every offer keeps every field: the stones' price ratio goes by `resourceType`, whatever is sold.
    if (itemType == AlchemyItemType::Resource) {
        in.Field("resourceType", resourceType);
        in.Optional("equippableItemType", equippableItemType);
        in.Optional("itemRarity", itemRarity);
    } else {
        in.Optional("resourceType", resourceType);
        in.Field("equippableItemType", equippableItemType);
        in.Field("itemRarity", itemRarity);
    }
    in.Optional("equippableItemID", equippableItemID);
    in.Field("value", value);
    in.Field("elexirCost", elexirCost);
    // A negative amount would take from the player what the offer shows as sold, and a negative price pay for it.
    in.Require(value >= 0 && elexirCost >= 0, "needs an amount and a price that are not negative");
}

AlchemyItem AlchemyShopSlot::RenewItem() const {
    AlchemyItem offer = Random::Pick(sellableItems);
    if (offer.itemType == AlchemyItemType::EquippableItem) offer.RenewEquippableItem();
    return offer;
}

void AlchemyShopSlot::Read(const DataNode& in) {
    in.Field("sellableItems", sellableItems);
    // Each roll draws one of the slot's offers, so it needs one to draw.
    in["sellableItems"].Require(!sellableItems.empty(), "needs at least one offer");
}

int ElexirProductionConfig::GetElexirProductionAmount() const {
    return WholeAmount(static_cast<float>(dailyElexir) * AlchemyModel::elixirProductionRatio());
}

int ElexirProductionConfig::GetElixirCapacity() const {
    return WholeAmount(static_cast<float>(elexirCapacity) * AlchemyModel::elixirCapacityRatio());
}

void ElexirProductionConfig::Read(const DataNode& in) {
    in.Field("numberOfCharacter", numberOfCharacter);
    in.Field("dailyElexir", dailyElexir);
    in.Field("elexirCapacity", elexirCapacity);
}

void AlchemyShopItemFrame::Read(const DataNode& in) {
    in.Field("resourceType", resourceType);
    in.Field("frameSprite", frameSprite);
}

const ElexirProductionConfig* AlchemyConfig::GetProductionConfig(int numberOfCharacter) const {
    return FindBy(elexirProductionConfigs, &ElexirProductionConfig::numberOfCharacter, numberOfCharacter);
}

std::vector<AlchemyItem> AlchemyConfig::RenewAllSlots() const {
    std::vector<AlchemyItem> offers;
    for (const AlchemyShopSlot& slot : alchemyShopSlots) offers.push_back(slot.RenewItem());
    return offers;
}

std::string AlchemyConfig::GetFrame(const AlchemyItem& item) const {
    if (item.itemType == AlchemyItemType::Resource) {
        const AlchemyShopItemFrame* frame = FindBy(frames, &AlchemyShopItemFrame::resourceType, item.resourceType);
        return frame ? frame->frameSprite : "";
    }
    const EquippableItem* definition = item.GetDefinition();
    return definition ? UIConfig::Get().GetRarityFrame(definition->rarity) : "";
}

void AlchemyConfig::Read(const DataNode& in) {
    unlock.ReadFields(in, "unlockType", "unlockConditionValue", true);
    in.Field("alchemyShopSlots", alchemyShopSlots);
    in.Field("elexirProductionConfigs", elexirProductionConfigs);
    in.Field("frames", frames);

    // A shop of no slots would be taken for a lost one and rolled again at every look.
    in["alchemyShopSlots"].Require(!alchemyShopSlots.empty(), "needs at least one slot");
    // A cell that sells a resource takes its frame from this list: a resource missing from it would leave that cell
    // drawn without a frame.
    for (const AlchemyShopSlot& slot : alchemyShopSlots) {
        for (const AlchemyItem& offer : slot.sellableItems) {
            // An equippable offer takes its frame from its item's rarity, and its id is drawn at each roll: the id it
            // is configured with may name no item, and testing it here would refuse a sound asset.
            if (offer.itemType != AlchemyItemType::Resource) continue;
            in["frames"].Require(!GetFrame(offer).empty(), fmt::format("has none for {}", NameOf(offer.resourceType)));
        }
    }
}
