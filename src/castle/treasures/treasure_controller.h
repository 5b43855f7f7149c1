/*
 * Static entry points that pair changes of the treasure state with events, so other code can
 * follow a change by listening instead of being called from here.
 */
#pragma once

#include <string>

#include "castle/treasures/treasure_config.h"
#include "engine/base/event.h"

// The treasure commands. They spend without checking: ask TreasureModel::IsUpgradeTreasure first.
class TreasureController {
public:
    static inline Event<std::string> onBuyTreasureEvent;
    static inline Event<std::string> onUpgradeTreasureEvent;
    // Group, treasure.
    static inline Event<std::string, std::string> onEquipTreasureEvent;
    // Carries no ids. EquipTreasure ends by raising it through LoadOutfit, so an equip reaches
    // these listeners after those of onEquipTreasureEvent.
    static inline Event<> onLoadOutfitEvent;
    // Kind, percent damage.
    static inline Event<ThrowBullet, double> updateThrowBulletEvent;

    static void BuyTreasure(const std::string& treasureId);
    static void UpgradeTreasure(const std::string& treasureId);
    static void EquipTreasure(const std::string& treasureGroupId, const std::string& treasureId);
    static void LoadOutfit();
    static void UpdateThrowBullet(ThrowBullet throwBullet, double percentDamage);
};
