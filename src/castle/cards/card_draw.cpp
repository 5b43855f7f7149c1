#include "castle/cards/card_draw.h"

#include <algorithm>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"

const CardInfo* CardDraw::PickKind(const CardConfig& config, int roll) {
    return PickByRate(config.listCards, roll);
}

const CaseValue* CardDraw::PickTable(const CardInfo& card, int flipTime) {
    for (auto table = card.caseValues.rbegin(); table != card.caseValues.rend(); ++table) {
        if (table->flipTimeCondition <= flipTime) return &*table;
    }
    return nullptr;
}

int CardDraw::PickValue(const CaseValue& table, int roll) {
    const ValueWithRate* picked = PickByRate(table.valueWithRate, roll);
    return picked ? picked->value : 0;
}

int CardDraw::PickAmount(const CardInfo& card, int flipTime, int roll) {
    const CaseValue* table = PickTable(card, flipTime);
    return table ? PickValue(*table, roll) : 0;
}

const Gear* CardDraw::PickChestWeapon(int redrawLimit) {
    const std::vector<const Gear*> weapons = ConfigLoader::instance().gearConfig->GetGearsByType(GearType::Weapon);
    // A catalogue without weapons has no index to draw: the draw would read past the list.
    if (weapons.empty()) return nullptr;
    // The range leaves the last weapon out unless it is the only one.
    const int count = std::max(1, static_cast<int>(weapons.size()) - 1);
    for (int draws = 0; draws <= redrawLimit + 1; ++draws) {
        const Gear* weapon = weapons[Random::Range(0, count)];
        if (MainModel::IsEquippableItemCollected(weapon->itemID)) return weapon;
    }
    return nullptr;
}
