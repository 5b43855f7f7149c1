#include "equipment/toys/toy_config.h"

#include "core/unlocks.h"
#include "engine/random/random.h"
#include "equipment/catalogue.h"

void Toy::Read(const DataNode& in) {
    EquippableItem::Read(in);
    in.Field("targetFuseToys", targetFuseToys);
    in.Optional("bonusUniqueSkillCharacterID", bonusUniqueSkillCharacterID);
    // Every toy can be fused: with no result to draw from, its fuse would crash.
    in["targetFuseToys"].Require(!targetFuseToys.empty(), "needs at least one toy");
}

void ToyEnhanceCost::Read(const DataNode& in) {
    in.Field("cost", cost);
}

void ToyStatsByRarity::Read(const DataNode& in) {
    in.Field("atk", atk);
    in.Field("hp", hp);
}

void ToyRarityConfig::Read(const DataNode& in) {
    in.Field("rarity", rarity);
    Catalogue::ReadRows(in["toyStatsByRarityContainer"], "toyStatsByRarities",
                        toyStatsByRarityContainer.toyStatsByRarities);
    // Every level reads a row, a level past the table's end its last one: with no row at all, a toy's bonus would be
    // read from an empty table and crash its panel; how many more rows there are is the rarity's own choice.
    in.Require(!toyStatsByRarityContainer.toyStatsByRarities.empty(), "needs at least 1 row");
}

int ToyRarityConfig::GetMaxLevel() const {
    return static_cast<int>(toyStatsByRarityContainer.toyStatsByRarities.size()) - 1;
}

float ToyRarityConfig::GetToyAttack(int level) const {
    return level < 1 ? 0 : ClampedAt(toyStatsByRarityContainer.toyStatsByRarities, level).atk;
}

float ToyRarityConfig::GetToyHP(int level) const {
    return level < 1 ? 0 : ClampedAt(toyStatsByRarityContainer.toyStatsByRarities, level).hp;
}

void ToyConfig::Read(const DataNode& in) {
    UnlockRule unlock;
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    conditionType = unlock.conditionType;
    conditionValue = unlock.conditionValue;
    in.Field("toys", toys);
    in.Field("toyRarityConfigs", toyRarityConfigs);
    in.Field("buffUnlockConditions", buffUnlockConditions);
    in.Field("toyBuffs", toyBuffs);
    Catalogue::ReadRows(in["toyEnhanceCostContainer"], "toyEnhanceCosts", toyEnhanceCostContainer.toyEnhanceCosts);
    in.Optional("maxToyAmount", maxToyAmount);

    Catalogue::RequireUniqueIDs(in, Catalogue::All(toys));
    // What the toys need of their table, checked as the game loads rather than met later: a buff drawn from an empty
    // pool, or a fuse preview reading the levels of a rarity with no rows, would crash; a level below the top with no
    // cost row would be charged the last row's cost instead of its own.
    in["toyBuffs"].Require(!toyBuffs.empty(), "needs at least one buff");
    for (const Toy& toy : toys) {
        in["toyRarityConfigs"].Require(GetToyRarityConfig(toy.rarity), "lacks the rarity of \"" + toy.itemID + "\"");
        for (const std::string& target : toy.targetFuseToys) {
            // A result that names no toy of the catalogue draws nothing: the fuse panel's preview would read the toy it
            // drew through nothing and crash, and a fuse all that drew it would leave the toy as it was and still take
            // its materials.
            in["toys"].Require(GetToy(target), "lacks \"" + target + "\", a fuse result of \"" + toy.itemID + "\"");
        }
    }

    const DataNode costs = in["toyEnhanceCostContainer"]["toyEnhanceCosts"];
    for (const ToyRarityConfig& levels : toyRarityConfigs) {
        costs.Require(std::ssize(toyEnhanceCostContainer.toyEnhanceCosts) >= levels.GetMaxLevel(),
                      "ends before the highest toy level");
    }
}

std::vector<const Toy*> ToyConfig::GetToysByRarity(ItemRarity rarity) const {
    return Catalogue::OfRarity(Catalogue::All(toys), rarity);
}

const Toy* ToyConfig::GetToy(const std::string& toyID) const {
    return Catalogue::Find(toyID, toys);
}

const ToyEnhanceCost& ToyConfig::GetToyEnhanceCost(int level) const {
    // A level at or past the table's end reads its last row: the row beyond it is not there, and reading it would
    // crash.
    return ClampedAt(toyEnhanceCostContainer.toyEnhanceCosts, level);
}

const ToyRarityConfig* ToyConfig::GetToyRarityConfig(ItemRarity rarity) const {
    return FindBy(toyRarityConfigs, &ToyRarityConfig::rarity, rarity);
}

const ToyBuff& ToyConfig::GetRandomToyBuff() const {
    return Random::Pick(toyBuffs);
}
