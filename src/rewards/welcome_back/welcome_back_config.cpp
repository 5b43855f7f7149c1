#include "rewards/welcome_back/welcome_back_config.h"

#include <algorithm>

#include "engine/assets/data_node.h"

void WelcomebackData::Read(const DataNode& in) {
    in.Field("startTime", startTime);
    in.Field("endTime", endTime);
    in.Field("numberOfWeaponSlot", numberOfWeaponSlot);
    in.Optional("minItemAmount", minItemAmount);
    in.Field("maxItemAmount", maxItemAmount);
    in.Field("itemRarities", itemRarities);
    // A band that ends before it starts holds no second of absence: its weapons would never be paid, or, as the last
    // band, be paid from its end on, before the time it starts at.
    in.Require(startTime <= endTime, "ends before it starts");
    // A weapon's copies are drawn from the minimum up to the maximum, and are the minimum when the maximum is not above
    // it; a minimum below nothing could draw copies below nothing, which would take copies away.
    in.Require(minItemAmount >= 0, "needs a minimum of 0 or more");
}

void WelcomebackBonusItemConfig::Read(const DataNode& in) {
    in.Field("itemRarity", itemRarity);
    in.Optional("minAmount", minAmount);
    in.Optional("maxAmount", maxAmount);
    // Drawn as a band's copies are, so only a minimum below nothing could take copies away.
    in.Require(minAmount >= 0, "needs a minimum of 0 or more");
}

void WelcomeBackBonusData::Read(const DataNode& in) {
    in.Field("itemConfigs", itemConfigs);
}

void WelcomeBackConfig::Read(const DataNode& in) {
    in.Field("configs", configs);
    in.Field("bonusConfig", bonusConfig);
    const DataNode bands = in["configs"];
    // A reward draws its weapons from the band of its time: with none, the draw would read its band through nothing,
    // and crash the popup.
    bands.Require(!configs.empty(), "holds at least one band");
    bands.Require(configs.front().startTime <= 0, "starts at 0");
    // A gap would pay its seconds as the band before it; an overlap would pay the later band's first seconds as the
    // earlier one, never as the table writes them.
    for (size_t band = 1; band < configs.size(); ++band) {
        bands.Require(configs[band].startTime == configs[band - 1].endTime + 1,
                      "holds bands that follow each other without a gap or an overlap");
    }
}

const WelcomebackData* WelcomeBackConfig::GetDataByTime(int time) const {
    // With no band at all there is no last one to read: reading it would crash.
    if (configs.empty()) return nullptr;
    if (time >= configs.back().endTime) return &configs.back();
    if (time <= 0) return &configs.front();
    const WelcomebackData* before = &configs.front();
    for (const WelcomebackData& band : configs) {
        if (band.startTime <= time && time <= band.endTime) return &band;
        if (band.startTime <= time) before = &band;
    }
    // A time in a gap between bands (the data check refuses them) takes the band before it rather than none.
    return before;
}

int WelcomeBackConfig::GetMinBonusAmountByRarity(ItemRarity rarity) const {
    const auto found = std::ranges::find(bonusConfig.itemConfigs, rarity, &WelcomebackBonusItemConfig::itemRarity);
    return found == bonusConfig.itemConfigs.end() ? 0 : found->minAmount;
}

int WelcomeBackConfig::GetMaxBonusAmountByRarity(ItemRarity rarity) const {
    const auto found = std::ranges::find(bonusConfig.itemConfigs, rarity, &WelcomebackBonusItemConfig::itemRarity);
    return found == bonusConfig.itemConfigs.end() ? 1 : found->maxAmount;
}
