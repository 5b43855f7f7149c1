#pragma once

#include <string>
#include <vector>

#include "equipment/items/talisman.h"

// The effect, in percent, of a talisman of one rarity: baseBonus + bonusPerLevel x level.
struct TalismanStatsByRarity {
    void Read(const DataNode& in);

    ItemRarity itemRarity = ItemRarity::Common;
    float baseBonus = 0;
    float bonusPerLevel = 0;
};

// The owned effects of the talismans that raise one stat.
struct TalismanOwnedEffectConfig {
    void Read(const DataNode& in);

    float GetOwnedEffect(ItemRarity rarity, int level) const;

    PlayerStats impactStats = PlayerStats::ATK;
    std::vector<TalismanStatsByRarity> statsByRarities;
};

// The talisman catalogue with the formulas, the level count and the merge cost they all share.
class TalismanConfig {
public:
    void Read(const DataNode& in);

    std::vector<const Talisman*> GetAllTalismans() const;
    const Talisman* GetTalisman(const std::string& talismanID) const;
    // The rarity comes as its ItemRarity, the same number as the catalogue's lists, so that a level cannot be passed
    // for it without a word from the compiler.
    std::vector<const Talisman*> GetTalismansByRarity(ItemRarity rarity) const;

    // The equipped effect and the owned one are both 0 for an unknown id or a negative level, and stop growing at the
    // last level.
    float GetEquippedEffect(const std::string& talismanID, int level) const;
    const TalismanOwnedEffectConfig* GetTalismanOwnedEffectConfig(const std::string& talismanID) const;
    float GetOwnedEffect(const std::string& talismanID, int level) const;

    std::vector<Talisman> uncommon, rare, epic, legendary;
    std::vector<TalismanStatsByRarity> equippedEffectConfigs;
    std::vector<TalismanOwnedEffectConfig> ownedEffectConfigs;
    int maxTalismanLevel = 100;
    int mergeCost = 2;
};
