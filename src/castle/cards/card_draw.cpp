#include "castle/cards/card_draw.h"

#include <algorithm>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"

const CardInfo* CardDraw::PickKind(const CardConfig& config, int roll) {
    return PickByRate(config.listCards, roll);
}

int CardDraw::PickAmount(const CardInfo& card, int flipTime, int roll) {
    for (auto table = card.caseValues.rbegin(); table != card.caseValues.rend(); ++table) {
        if (table->flipTimeCondition > flipTime) continue;
        const ValueWithRate* picked = PickByRate(table->valueWithRate, roll);
        return picked ? picked->value : 0;
    }
    return 0;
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
