#include "equipment/items/earring_config.h"

#include "engine/random/random.h"
#include "equipment/catalogue.h"

void EarringChestConfig::Read(const DataNode& in) {
    in.Field("chestType", chestType);
    in.Field("rewardSlot", rewardSlot);
    // The slots of both chest types are added up: a negative count would take away the other type's.
    in["rewardSlot"].Require(rewardSlot >= 0, "must not be negative");
}

void EarringConfig::Read(const DataNode& in) {
    in.Field("earrings", earrings);
    in.Optional("earringChestConfigs", earringChestConfigs);
    in.Optional("minItemPerSlot", minItemPerSlot);
    in.Optional("maxItemPerSlot", maxItemPerSlot);
    // A slot's amount is drawn from this range: an empty one would give every slot the minimum, more than the maximum,
    // and a negative amount would take copies away.
    in.Require(0 <= minItemPerSlot && minItemPerSlot <= maxItemPerSlot, "needs 0 <= minItemPerSlot <= maxItemPerSlot");
    Catalogue::RequireUniqueIDs(in, GetAllEarrings());
}

std::vector<const Earring*> EarringConfig::GetAllEarrings() const {
    return Catalogue::All(earrings);
}

const Earring* EarringConfig::GetEarring(const std::string& earringID) const {
    return Catalogue::Find(earringID, earrings);
}

// An id that names no earring reads an empty row: reading the rows of an earring that is not there would crash.
EarringStats EarringConfig::GetEarringtatsByLevel(const std::string& earringID, int level) const {
    const Earring* earring = GetEarring(earringID);
    return earring ? earring->GetStatsByLevel(level) : EarringStats{};
}

int EarringConfig::GetChestSlotReward(EarringChestType earringChestType) const {
    const auto* chest = FindBy(earringChestConfigs, &EarringChestConfig::chestType, earringChestType);
    return chest ? chest->rewardSlot : 0;
}

std::vector<EarringChestReward> EarringConfig::GetRandomEarringsByDifficulty(int difficulty, int numberOfSlots) const {
    std::vector<const Earring*> candidates;
    for (const Earring& earring : earrings) {
        if (earring.Collectable(difficulty)) candidates.push_back(&earring);
    }
    if (candidates.empty()) return {};

    std::vector<EarringChestReward> rewards;
    for (int slot = 0; slot < numberOfSlots; ++slot) {
        const Earring* earring = Random::Pick(candidates);
        rewards.push_back({earring, Random::Range(minItemPerSlot, maxItemPerSlot + 1)});
    }
    return rewards;
}
