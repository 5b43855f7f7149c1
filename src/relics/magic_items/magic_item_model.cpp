/*
 * Keeps the owned items and the slots they are equipped in, and turns equipping, unequipping and
 * levelling into bookings on the player's stats. Init has to store the catalogue first, because
 * definitions, level caps and effect values are read through it. Items are changed in place
 * through shared pointers, and SaveInventory then writes the whole list. What is booked for an
 * equipped item must match its current level and step at all times: ChangeLevel books the
 * difference, and UnequipMagicItem takes back the amount that holds at that moment.
 */
#include "relics/magic_items/magic_item_model.h"

#include "core/game_controller.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "relics/magic_items/magic_item_controller.h"

namespace {

struct InventoryCodec {
    static std::string ToString(const MIDataContainer& items) { return items.ToXml(); }
    template <class>
    static MIDataContainer FromString(std::string_view text) {
        return MIDataContainer::FromXml(text);
    }
};

// The inventory stands here with its codec rather than on the model: it is read through `magicItemDataContainer` and
// written whole by `SaveInventory`, which is its setter.
Saved<MIDataContainer, InventoryCodec> inventory{"magic-item-datas"};

// These statics would otherwise carry one session's items and effects into the next. The saved
// members are not touched here.
const OnRestart reset{[] {
    MagicItemModel::config = nullptr;
    MagicItemModel::tempDatas.clear();
    MagicItemModel::newItemDatas.clear();
    MagicItemModel::fuseableItems.clear();
    MagicItemModel::fuseAllTargets.clear();
    MagicItemModel::fuseAllMaterials.clear();
    MagicItemModel::ClearEffectTables();
}};

// Reads the item's grade as it is now, so switching off reverses what was switched on only if each
// rise in grade in between has switched on its own effect, as FuseMagicItem does.
void SwitchGradeEffects(const MagicItem& definition, const MagicItemData& item, bool active) {
    const ItemRarity grade =
        static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(item.magicItemRarity)));
    for (const MagicItemGradeEffect& effect : definition.gradeEffects) {
        if (effect.unlockCondition <= grade) MagicItemModel::ActivateGradeEffect(effect, active);
    }
}

}  // namespace

void MagicItemModel::Init(const MagicItemConfig& magicItemConfig) {
    config = &magicItemConfig;
    tempDatas.clear();
    newItemDatas.clear();
    InitEmptyData();
}

void MagicItemModel::LoadData() {
    InitEmptyData();
}

void MagicItemModel::InitEmptyData() {
    equippedItems.Edit([](auto& slots) {
        // Adds an empty id for a missing slot and leaves a filled one alone, so running this from
        // both Init and LoadData loses nothing.
        for (MagicItemType type : ValuesOf<MagicItemType>()) slots.try_emplace(type);
    });
}

const MIDataContainer& MagicItemModel::magicItemDataContainer() {
    return inventory();
}

void MagicItemModel::SaveInventory() {
    inventory.Save();
}

MagicItemRef MagicItemModel::CreateItem(const std::string& itemID, MagicItemRarity step, MagicItemType type) {
    auto item = std::make_shared<MagicItemData>();
    // The random part tells two copies of one item apart. Item "ring" of type 2 at step 3 gets
    // "ring-2-3-" and then the random part. The id is not rewritten when the rarity rises, so the
    // step must be read from the item and not from here.
    item->dataID = fmt::format("{}-{}-{}-{}", itemID, static_cast<int>(type), static_cast<int>(step), Random::Uuid());
    item->magicItemID = itemID;
    item->typeIndex = type;
    item->magicItemRarity = step;
    item->isKit = itemID == MagicItemData::KIT_ID;
    return item;
}

void MagicItemModel::CollectItem(const MagicItemRef& item, bool save) {
    inventory.InMemory().mIDatas.push_back(item);
    newItemDatas.push_back(item);
    if (save) SaveInventory();
}

// Takes the item by value: a caller may pass an element of one of these lists, and a reference to
// it would change under the erase. The slot is not cleared here, so an equipped item has to be
// unequipped first.
void MagicItemModel::RemoveItem(MagicItemRef item, bool save) {
    std::erase(newItemDatas, item);
    std::erase(inventory.InMemory().mIDatas, item);
    if (save) SaveInventory();
}

void MagicItemModel::SetOldItem(MagicItemRef item) {
    std::erase_if(newItemDatas, [&](const MagicItemRef& other) { return other->dataID == item->dataID; });
}

bool MagicItemModel::IsNewItem(const MagicItemRef& item) {
    return Contains(newItemDatas, item);
}

bool MagicItemModel::IsItemEquipped(const MagicItemRef& item) {
    // None, as an empty slot's item, is not equipped, rather than crash on reading its flag.
    return item && item->equipped;
}

MagicItemRef MagicItemModel::GetItem(const std::string& dataID) {
    const MagicItemRef* item = FindBy(inventory().mIDatas, &MagicItemData::dataID, dataID);
    // An empty id is an empty slot: a damaged save's item that lost its id would otherwise sit equipped in every
    // empty slot.
    return item && !dataID.empty() ? *item : nullptr;
}

MagicItemRef MagicItemModel::GetEquippedItem(MagicItemType type) {
    return GetItem(equippedItems().Get(type));
}

int MagicItemModel::GetItemLevel(const std::string& dataID) {
    return GetItemLevel(GetItem(dataID));
}

int MagicItemModel::GetItemLevel(const MagicItemRef& item) {
    // None, what the id form finds for an id that no item holds, reads as level 0 rather than crash on reading it.
    return item ? item->magicItemEnhanceLevel : 0;
}

bool MagicItemModel::IsItemMaxLevel(const std::string& dataID) {
    const MagicItemRef item = GetItem(dataID);
    return item && item->magicItemEnhanceLevel >= config->MaxItemLevel(item->magicItemID, item->magicItemRarity);
}

// Books nothing, so the level of an equipped item has to be changed through ChangeLevel or its
// stat total falls out of step.
void MagicItemModel::SetItemLevel(const MagicItemRef& item, int level) {
    item->magicItemEnhanceLevel = level;
    SaveInventory();
}

void MagicItemModel::SetItemRarity(const MagicItemRef& item, MagicItemRarity step) {
    item->magicItemRarity = step;
    SaveInventory();
}

bool MagicItemModel::HasNotice() {
    return !newItemDatas.empty() || (!firstEquipped() && !inventory().mIDatas.empty());
}

const MagicItem* MagicItemModel::DefinitionOf(const MagicItemRef& item) {
    // None has no definition, so a command given none returns false as for a kit, rather than crash reading its id.
    return item ? config->GetMagicItem(item->magicItemID) : nullptr;
}

float MagicItemModel::EquippedEffectOf(const MagicItem& definition, const MagicItemData& item) {
    return config->GetEquippedEffect(definition, item.magicItemRarity, item.magicItemEnhanceLevel);
}

void MagicItemModel::BookEquippedEffect(const MagicItem& definition, float change) {
    GameController::UpdateBonusStats(StatsSource::MagicItem, definition.impactStats.front(), change);
}

// The effect is read on both sides of the change, since it is worked out from the item's current
// level. If it is 12 before and 15 after, an equipped item books 3; a drop from 15 to 6 books -9.
void MagicItemModel::ChangeLevel(const MagicItem& definition, const MagicItemRef& item, int level) {
    const float before = EquippedEffectOf(definition, *item);
    SetItemLevel(item, level);
    const float after = EquippedEffectOf(definition, *item);
    if (item->equipped) BookEquippedEffect(definition, after - before);
}

// ReloadData forces this for items that their slots already name, once the effect tables are
// cleared, to book them afresh. Forcing an item whose bonuses are still booked would count them
// twice.
bool MagicItemModel::EquipMagicItem(const MagicItemRef& item, bool force) {
    const MagicItem* definition = DefinitionOf(item);
    if (!definition) return false;
    const MagicItemRef current = GetEquippedItem(item->typeIndex);
    if (!force) {
        if (current == item) return false;
        // Has to run while the slot still names the old item, because UnequipMagicItem refuses an
        // item that its slot does not hold.
        if (current) MagicItemController::UnequipMagicItem(current);
    }

    item->equipped = true;
    BookEquippedEffect(*definition, EquippedEffectOf(*definition, *item));
    SwitchGradeEffects(*definition, *item, true);
    equippedItems.Edit([&](auto& slots) { slots[definition->magicItemType] = item->dataID; });
    SaveInventory();
    return true;
}

bool MagicItemModel::UnequipMagicItem(const MagicItemRef& item) {
    const MagicItem* definition = DefinitionOf(item);
    // The slot decides here and not the item's flag, so a second call finds the slot empty and
    // cannot take the bonuses off twice.
    if (!definition || equippedItems().Get(definition->magicItemType) != item->dataID) return false;

    item->equipped = false;
    BookEquippedEffect(*definition, -EquippedEffectOf(*definition, *item));
    SwitchGradeEffects(*definition, *item, false);
    equippedItems.Edit([&](auto& slots) { slots[definition->magicItemType].clear(); });
    SaveInventory();
    return true;
}

bool MagicItemModel::EnhanceMagicItem(const MagicItemRef& item) {
    if (!item) return false;
    if (item->magicItemEnhanceLevel >= config->MaxItemLevel(item->magicItemID, item->magicItemRarity)) return false;
    const MagicItem* definition = DefinitionOf(item);
    if (!definition) return false;
    ChangeLevel(*definition, item, item->magicItemEnhanceLevel + 1);
    return true;
}

bool MagicItemModel::RollbackItemLevel(const MagicItemRef& item) {
    const MagicItem* definition = DefinitionOf(item);
    if (!definition) return false;
    // An item already at level 0 also returns true, with a difference of 0.
    ChangeLevel(*definition, item, 0);
    return true;
}
