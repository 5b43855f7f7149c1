#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/item_results.h"
#include "core/types.h"
#include "equipment/displayable_item.h"

class EquippableItem;

struct EnhanceCheck {
    bool canEnhance = false;
    int spare = 0;
    int cost = 0;
    bool isMax = false;
};

struct MergeResult {
    std::optional<EnhanceResult> enhance;
    std::optional<FuseResult> fuse;
};

// The target is given even while there are too few copies to fuse.
struct FuseCheck {
    bool fuseable = false;
    const EquippableItem* target = nullptr;
};

// Anything the hero can own and equip. A definition holds no player state: MainModel keeps the level
// (from 0) and the copy count under its id. Kinds that level up by copies derive from MergeableItem.
class EquippableItem : public DisplayableItem {
public:
    void Read(const DataNode& in);

    virtual int GetMergeCost() const { return 0; }
    // The copies consumed to reach this level from the one below.
    virtual int GetMergeCostByLevel(int /*level*/) const { return 0; }
    // The number of levels, so one more than the highest.
    virtual int GetMaxLevel() const { return 0; }
    virtual float GetOwnedEffect() const { return 0; }
    virtual float GetOwnedEffectByLevel(int /*level*/) const { return 0; }

    virtual bool IsMaxLevel() const;
    virtual EnhanceCheck CheckEnhanceable() const;
    // Rises to the highest level the copies pay for, then fuses what is spare at the top level.
    virtual MergeResult Merge() const { return {}; }

    virtual FuseCheck Fuseable() const;
    virtual const EquippableItem* GetFusedTargetItem() const { return nullptr; }
    // Gives up every spare copy, remainder included, and returns the number of targets gained.
    virtual int Fuse(const EquippableItem* targetItem, StatsSource statsSource) const;

    // Books the level-0 owned effect on every impact stat: the duty of whoever grants a first copy.
    void BookFirstCopy(StatsSource statsSource) const;

    virtual std::string GetLocalizedRarityString() const;

    // The level number that a detail view shows; a kind with level rows shows its row's own number. Kept on the
    // definition beside its operations, since only the kind knows whether its rows carry a number of their own.
    virtual int GetShownLevel() const { return level() + 1; }

    // The player's state. A saved level that the item no longer has reads as the nearest it has.
    int level() const;
    int amount() const;

    std::string itemID;
    ItemRarity rarity = ItemRarity::Common;
    std::vector<PlayerStats> impactStats;
    ResourceType summonResourceType = ResourceType::Gem;
    int fuseCost = 3;
    TextKey descriptionLocaleKey;
    // The authored description text and the isEquipped and isCollected flags, with the Equip that sets the first,
    // are not kept: nothing reads them, and what the player owns and wears is MainModel's.

private:
    int CopiesLeftAfter(int levelsPaid) const;
};
