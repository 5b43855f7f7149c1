/*
 * Ties a talisman to the catalogue-wide TalismanConfig: the level count, merge cost and effects
 * are asked of it by item id, so nothing here stores a number per level. Worn state is read from
 * MainModel, and a new level is written through GameController. The configuration must be loaded
 * before these methods run, since Config() dereferences its pointer unchecked.
 */
#include "equipment/items/talisman.h"

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/assets/data_node.h"
#include "equipment/items/talisman_config.h"

namespace {

const TalismanConfig& Config() {
    return *ConfigLoader::instance().talismanConfig;
}

}  // namespace

void Talisman::Read(const DataNode& in) {
    MergeableItem::Read(in);
    in.Field("equippedImpactStats", equippedImpactStats);
}

int Talisman::GetMergeCost() const {
    return Config().mergeCost;
}

int Talisman::GetMaxLevel() const {
    return Config().maxTalismanLevel;
}

float Talisman::GetOwnedEffectByLevel(int level) const {
    return Config().GetOwnedEffect(itemID, level);
}

float Talisman::GetEquippedEffectByLevel(int level) const {
    return Config().GetEquippedEffect(itemID, level);
}

// An uncommon talisman whose first stat is ATK yields the first rare one whose first stat is ATK;
// later stats are not compared. Null means there is nothing to fuse into.
const EquippableItem* Talisman::GetFusedTargetItem() const {
    if (rarity == ItemRarity::Exotic) return nullptr;
    const auto nextRarity = static_cast<ItemRarity>(static_cast<int>(rarity) + 1);
    for (const Talisman* candidate : Config().GetTalismansByRarity(nextRarity)) {
        if (candidate->impactStats.front() == impactStats.front()) return candidate;
    }
    return nullptr;
}

bool Talisman::IsWorn() const {
    return MainModel::currentTalisman() == itemID;
}

// The owned rise goes on the stat of the talisman's owned-effect configuration, which the catalogue has for every
// talisman's first stat; the worn one's equipped rise follows it.
void Talisman::BookRise(int newLevel) const {
    const TalismanOwnedEffectConfig& owned = *Config().GetTalismanOwnedEffectConfig(itemID);
    Book(owned.impactStats, GetOwnedEffectByLevel(newLevel) - GetOwnedEffect());
    if (IsWorn()) Book(equippedImpactStats, GetEquippedEffectByLevel(newLevel) - GetEquippedEffect());
}

void Talisman::SetLevel(int level) const {
    GameController::UpdateTalismanLevel(itemID, level);
}
