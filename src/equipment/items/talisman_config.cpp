#include "equipment/items/talisman_config.h"

#include "equipment/catalogue.h"

namespace {

float EffectAt(const std::vector<TalismanStatsByRarity>& formulas, ItemRarity rarity, int level) {
    const auto* formula = FindBy(formulas, &TalismanStatsByRarity::itemRarity, rarity);
    return formula ? formula->baseBonus + formula->bonusPerLevel * static_cast<float>(level) : 0;
}

}  // namespace

void TalismanStatsByRarity::Read(const DataNode& in) {
    in.Field("itemRarity", itemRarity);
    in.Field("baseBonus", baseBonus);
    in.Field("bonusPerLevel", bonusPerLevel);
}

void TalismanOwnedEffectConfig::Read(const DataNode& in) {
    in.Field("impactStats", impactStats);
    in.Field("statsByRarities", statsByRarities);
}

float TalismanOwnedEffectConfig::GetOwnedEffect(ItemRarity rarity, int level) const {
    return EffectAt(statsByRarities, rarity, level);
}

void TalismanConfig::Read(const DataNode& in) {
    Catalogue::ReadRarityList(in, "uncommon", ItemRarity::Uncommon, uncommon);
    Catalogue::ReadRarityList(in, "rare", ItemRarity::Rare, rare);
    Catalogue::ReadRarityList(in, "epic", ItemRarity::Epic, epic);
    Catalogue::ReadRarityList(in, "legendary", ItemRarity::Legendary, legendary);
    in.Field("equippedEffectConfigs", equippedEffectConfigs);
    in.Field("ownedEffectConfigs", ownedEffectConfigs);
    in.Optional("maxTalismanLevel", maxTalismanLevel);
    in.Optional("mergeCost", mergeCost);

    // Level 0 is the first copy's own: with no level at all the formulas' last level would lie below it, and every
    // effect would be read at level -1.
    if (maxTalismanLevel < 1) in["maxTalismanLevel"].Fail("needs at least 1 level");
    // Every level past the first costs copies, as in the other items' tables; a free one would let a single copy
    // climb every level at once.
    if (mergeCost < 1) in["mergeCost"].Fail("must be at least 1");
    Catalogue::RequireUniqueIDs(in, GetAllTalismans());
    // A talisman's owned effect is read from the configuration of its first stat: without one it would give nothing for
    // being owned, and its merges would book nothing, with no word of why.
    for (const Talisman* talisman : GetAllTalismans()) {
        in["ownedEffectConfigs"].Require(GetTalismanOwnedEffectConfig(talisman->itemID),
                                         "lacks the stat of \"" + talisman->itemID + "\"");
    }
}

std::vector<const Talisman*> TalismanConfig::GetAllTalismans() const {
    return Catalogue::All(uncommon, rare, epic, legendary);
}

const Talisman* TalismanConfig::GetTalisman(const std::string& talismanID) const {
    return Catalogue::Find(talismanID, uncommon, rare, epic, legendary);
}

std::vector<const Talisman*> TalismanConfig::GetTalismansByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(GetAllTalismans(), rarity);
}

float TalismanConfig::GetEquippedEffect(const std::string& talismanID, int level) const {
    const Talisman* talisman = GetTalisman(talismanID);
    if (!talisman || level < 0) return 0;
    return EffectAt(equippedEffectConfigs, talisman->rarity, std::min(level, maxTalismanLevel - 1));
}

const TalismanOwnedEffectConfig* TalismanConfig::GetTalismanOwnedEffectConfig(const std::string& talismanID) const {
    const Talisman* talisman = GetTalisman(talismanID);
    if (!talisman) return nullptr;
    return FindBy(ownedEffectConfigs, &TalismanOwnedEffectConfig::impactStats, talisman->impactStats.front());
}

float TalismanConfig::GetOwnedEffect(const std::string& talismanID, int level) const {
    const TalismanOwnedEffectConfig* effect = GetTalismanOwnedEffectConfig(talismanID);
    if (!effect || level < 0) return 0;
    return effect->GetOwnedEffect(GetTalisman(talismanID)->rarity, std::min(level, maxTalismanLevel - 1));
}
