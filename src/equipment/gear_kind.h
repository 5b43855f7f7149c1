#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/forward.h"
#include "core/saved.h"
#include "core/types.h"
#include "engine/base/event.h"

// What sets weapons, armors, earrings and talismans apart, so that one piece of code can serve all four.
struct GearKind {
    static std::span<const GearKind> All();
    // None for rings and toys, which are kept one by one instead of being counted in copies.
    static const GearKind* Of(GearType type);
    static const GearKind* Of(const EquippableItem* item);

    static float EquippedEffect(const EquippableItem& item);
    static PlayerStats EquippedStat(const EquippableItem& item);

    // None when nothing is worn, or when the catalogue has lost the worn item. It is looked up in the kind's list,
    // the catalogue that `GetWeapon`, `GetArmor`, `GetEarring` and `GetTalisman` search by id, since those four
    // return four types and one walk serves every kind.
    const EquippableItem* Worn() const;
    bool IsWorn(const EquippableItem& item) const;
    bool CanEnhanceOrFuse() const;
    // Something can be enhanced, or something better can be worn.
    bool NeedsAttention() const { return hasEnhanceable() || findBest(); }

    GearType type;
    // In catalogue order.
    std::vector<const EquippableItem*> (*items)();
    Saved<std::string>& wornID;
    void (*equip)(const std::string& itemID, bool toEquip);
    Event<const std::string&, bool>& equipEvent;
    Event<const std::string&, int>& levelEvent;
    bool (*hasEnhanceable)();
    // The collected item that would give the most when worn, if it beats the worn one.
    const EquippableItem* (*findBest)();
};

// What the current hero wears in any of the six slots, or none.
const EquippableItem* WornGear(GearType type);
// Whether the player owns a ring, or a toy, and has never yet put one on.
bool HasNewGear(GearType type);
