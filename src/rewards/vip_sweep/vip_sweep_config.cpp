#include "rewards/vip_sweep/vip_sweep_config.h"

#include <charconv>

#include "core/game_utils.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"

void VipSweepKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

std::string VipSweepKeyLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

void SweepRewardData::Read(const DataNode& in) {
    in.Field("resourceId", resourceId);
    // A line whose resource is no number would be paid as the resource numbered 0.
    int number = 0;
    const auto [end, error] = std::from_chars(resourceId.data(), resourceId.data() + resourceId.size(), number);
    in["resourceId"].Require(error == std::errc{} && end == resourceId.data() + resourceId.size(),
                             "must be a whole number");
    in.Optional("frameColor", frameColor);
    in.Field("icon", icon);
    in.Field("iconFrame", iconFrame);
    in.Field("amount", amount);
    // A negative amount would take from the player what the pack shows as paid.
    in["amount"].Require(amount >= 0, "must not be negative");
    in.Optional("nameLanguageId", nameLanguageId);
    in.Optional("descriptionLanguageId", descriptionLanguageId);
    in.Optional("titleName", titleName);
    in.Optional("description", description);
}

int SweepRewardData::ResourceId() const {
    int number = 0;
    std::from_chars(resourceId.data(), resourceId.data() + resourceId.size(), number);
    return number;
}

std::string SweepRewardData::LocalizedNameString() const {
    const std::string text = GameUtils::GetLocalizedValueByKey(nameLanguageId);
    return text.empty() ? titleName : text;
}

std::string SweepRewardData::LocalizedDescriptionString() const {
    const std::string text = GameUtils::GetLocalizedValueByKey(descriptionLanguageId);
    return text.empty() ? description : text;
}

void SweepDailyBonus::Read(const DataNode& in) {
    in.Field("dailyBonuses", dailyBonuses);
    in.Optional("summonTalismanQuantity", summonTalismanQuantity);
    in.Optional("bonusMining", bonusMining);
    in.Optional("legionFreeRefresh", legionFreeRefresh);
    in.Field("legionRingBonus", legionRingBonus);
}

void VipSweepConfig::Read(const DataNode& in) {
    in.Field("keyLanguages", keyLanguages);
    UnlockRule unlock;
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    conditionType = unlock.conditionType;
    conditionValue = unlock.conditionValue;
    in.Field("timeRemaining", timeRemaining);
    // A membership of no time would be bought and over before it began.
    in["timeRemaining"].Require(timeRemaining > 0, "must be above 0");
    in.Field("sweepRewardDatas", sweepRewardDatas);
    // The pack card shows its contents in turn: with none, its first flip would read past the list and crash.
    in["sweepRewardDatas"].Require(!sweepRewardDatas.empty(), "the pack card shows at least one entry");
    in.Field("dailyBonus", dailyBonus);
}

std::string VipSweepConfig::GetTitleLanguage(KeyTitleVipSweep keyTitle, const std::string& defaultTitle) const {
    for (const VipSweepKeyLanguage& entry : keyLanguages) {
        if (entry.keyTitle != keyTitle) continue;
        const std::string text = entry.LocalizedString();
        return text.empty() ? defaultTitle : text;
    }
    return defaultTitle;
}
