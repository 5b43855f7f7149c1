#include "events/event_shop/event_shop_model.h"

#include <algorithm>
#include <utility>

#include "companions/companion.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill.h"
#include "equipment/items/skill_config.h"

namespace {

// The table belongs to the loader, which a restart empties: a pointer kept past it would read a freed table.
const OnRestart reset{[] { EventShopModel::config = nullptr; }};

// The catalogue's items of each type, taken once a draw.
struct Catalogues {
    std::vector<const EquippableItem*> byType[4];

    Catalogues() {
        const ConfigLoader& configs = ConfigLoader::instance();
        const auto take = [this](EquippableItemType type, const auto& items) {
            for (const auto* item : items) byType[static_cast<int>(type)].push_back(item);
        };
        take(EquippableItemType::Weapon, configs.gearConfig->GetAllWeapons());
        take(EquippableItemType::Armor, configs.gearConfig->GetAllArmors());
        take(EquippableItemType::Skill, configs.skillConfig->GetAllSkills());
        take(EquippableItemType::Companion, CompanionModel::config->GetAllCompanions());
    }
};

}  // namespace

EventShopModel::Stock EventShopModel::GetShopItems() {
    const Catalogues catalogues;
    // The stock has a generator of its own, seeded by the day, so that restocking leaves the battle's rolls alone.
    // The calendar day of the stock, as the roll-over counts days: a seed, not a stamp.
    const auto day = static_cast<uint64_t>(Clock::Now().ticks() / TimeSpan::TICKS_PER_DAY);
    RandomGenerator random(day * 0x9E3779B97F4A7C15ULL + 1);
    Stock stock;
    for (int tab = 0; tab < std::ssize(config->eventShopTabContainers); ++tab) {
        std::vector<std::string>& ids = stock[tab];
        for (const EventShopItem& slot : config->eventShopTabContainers[tab].eventShopItems) {
            std::vector<std::pair<double, const EquippableItem*>> candidates;
            for (const EquippableItem* item : catalogues.byType[static_cast<int>(slot.itemType)]) {
                if (item->rarity == slot.itemRarity) candidates.emplace_back(random.Value(), item);
            }
            std::ranges::sort(candidates, {}, &std::pair<double, const EquippableItem*>::first);
            const auto fresh = std::ranges::find_if(candidates, [&ids](const auto& candidate) {
                return std::ranges::find(ids, candidate.second->itemID) == ids.end();
            });
            ids.push_back(fresh == candidates.end() ? "" : fresh->second->itemID);
        }
    }
    return stock;
}

void EventShopModel::RenewDaily() {
    shopBoughtSlots.Set({});
    shopItemIdCurrent.Set(GetShopItems());
}

void EventShopModel::StockIfEmpty() {
    if (shopItemIdCurrent().empty()) shopItemIdCurrent.Set(GetShopItems());
}

void EventShopModel::UpdateShopBoughtSlot(int tab, int slot) {
    shopBoughtSlots.Edit([&](auto& bought) { bought[tab].push_back(slot); });
}

bool EventShopModel::IsSlotBought(int tab, int slot) {
    const auto& bought = shopBoughtSlots();
    const auto found = bought.find(tab);
    return found != bought.end() && std::ranges::find(found->second, slot) != found->second.end();
}

std::string EventShopModel::GetItemId(int tab, int slot) {
    const auto& stock = shopItemIdCurrent();
    const auto found = stock.find(tab);
    // The stock is saved: a damaged one, or one drawn from an older table, may lack the tab or the slot.
    if (found == stock.end() || slot < 0 || slot >= std::ssize(found->second)) return "";
    return found->second[slot];
}

const EquippableItem* EventShopModel::FindItem(EquippableItemType type, const std::string& id) {
    // A slot whose draw found nothing holds "": were a catalogue entry left without an id, that slot would sell it.
    if (id.empty()) return nullptr;
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (type) {
        case EquippableItemType::Weapon: return configs.gearConfig->GetWeapon(id);
        case EquippableItemType::Armor: return configs.gearConfig->GetArmor(id);
        case EquippableItemType::Skill: return configs.skillConfig->GetSkill(id);
        case EquippableItemType::Companion: return CompanionModel::GetCompanion(id);
    }
    return nullptr;
}

SpriteName EventShopModel::GetIcon(EquippableItemType itemType, int tab, int slot) {
    const EquippableItem* item = FindItem(itemType, GetItemId(tab, slot));
    return item ? item->itemIcon : SpriteName{};
}

const std::string& EventShopModel::GetCostTypeSpriteAsset(int tab) {
    return config->eventShopTabContainers[tab].resourceSpriteAsset;
}
