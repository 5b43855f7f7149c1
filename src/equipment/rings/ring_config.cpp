#include "equipment/rings/ring_config.h"

#include <cmath>

#include "core/game_utils.h"
#include "engine/random/random.h"
#include "equipment/catalogue.h"

namespace {

template <class Detail>
RingOptionLook LookOf(const Detail& detail) {
    const std::string text = GameUtils::GetLocalizedStringByKey(detail.descriptionLocaleKey);
    return {detail.iconOption, text.empty() ? detail.description : text};
}

}  // namespace

void Ring::Read(const DataNode& in) {
    EquippableItem::Read(in);
    in.Field("ringRarity", ringRarity);
    in.Field("skillID", skillID);
    in.Optional("skillDamageSlope", skillDamageSlope);
    in.Optional("skillDamageIntercept", skillDamageIntercept);
    in.Optional("levelAdditive", levelAdditive);
    // Each grade borrows the frame and the colour of the rarity with the same number.
    rarity = static_cast<ItemRarity>(ringRarity);
}

float Ring::GetBonusSkillDamage(int ringLevel) const {
    return std::floor(skillDamageIntercept + skillDamageSlope * static_cast<float>(ringLevel + levelAdditive));
}

void RingRarityConfig::Read(const DataNode& in) {
    in.Field("ringRarity", ringRarity);
    in.Optional("rarityIcon", rarityIcon);
    in.Field("baseAtk", baseAtk);
    in.Field("baseHP", baseHP);
    in.Field("enhanceCosts", enhanceCosts);
    in.Field("dismantlePowders", dismantlePowders);

    // A grade without costs has no entry for the cost look-up to read, and a negative cost would pay Powder for an
    // enhancement; a cost of 0 makes the step free.
    in["enhanceCosts"].Require(!enhanceCosts.empty() && std::ranges::min(enhanceCosts) >= 0,
                               "must list costs of at least 0");
    // A ring at the top enhance level needs an entry of its own, or its dismantle would return the Powder of a lower
    // level.
    in["dismantlePowders"].Require(dismantlePowders.size() == enhanceCosts.size() + 1,
                                   "needs one entry more than enhanceCosts");
}

void RingBonusByCharacter::Read(const DataNode& in) {
    in.Field("optionType", optionType);
    in.Optional("characterCountCondition", characterCountCondition);
    in.Field("value", value);
}

void RingEnhanceBonus::Read(const DataNode& in) {
    in.Field("minRingLevel", minRingLevel);
    in.Field("maxRingLevel", maxRingLevel);
    in.Field("bonusRatio", bonusRatio);
}

void RingOptionDetail::Read(const DataNode& in) {
    in.Field("optionType", optionType);
    in.Optional("impactStats", impactStats);
    in.Optional("descriptionLocaleKey", descriptionLocaleKey);
    in.Optional("iconOption", iconOption);
    in.Optional("description", description);
}

void RingBattleOptionDetail::Read(const DataNode& in) {
    in.Optional("impactStats", impactStats);
    in.Optional("descriptionLocaleKey", descriptionLocaleKey);
    in.Optional("iconOption", iconOption);
    in.Optional("description", description);
}

void RingKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

std::string RingKeyLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

void RingConfig::Read(const DataNode& in) {
    in.Optional("keyLanguages", keyLanguages);
    in.Field("rings", rings);
    in.Optional("ringOptions", ringOptions);
    in.Optional("ringBattleOptions", ringBattleOptions);
    in.Field("ringRarityConfigs", ringRarityConfigs);
    in.Optional("ringBonusByCharacters", ringBonusByCharacters);
    in.Optional("ringEnhanceBonuses", ringEnhanceBonuses);
    in.Optional("ringOptionDetails", ringOptionDetails);
    in.Optional("ringBattleOptionDetails", ringBattleOptionDetails);
    in.Optional("maxRingAmount", maxRingAmount);

    Catalogue::RequireUniqueIDs(in, Catalogue::All(rings));
    // A ring forged at a grade with no ring of its own would find no definition and be lost at the end of its run; one
    // whose grade has no settings would crash the legion win popup, which reads the grade's icon from them.
    for (const RingRarity grade : ValuesOf<RingRarity>()) {
        const std::string problem = "lacks grade " + std::string(NameOf(grade));
        in["rings"].Require(!GetRingsByRarity(grade).empty(), problem);
        in["ringRarityConfigs"].Require(GetRingRarityConfig(grade), problem);
    }
}

std::vector<const Ring*> RingConfig::GetRingsByRarity(RingRarity rarity) const {
    std::vector<const Ring*> found = Catalogue::All(rings);
    std::erase_if(found, [&](const Ring* ring) { return ring->ringRarity != rarity; });
    return found;
}

const Ring* RingConfig::GetRing(const std::string& ringID) const {
    return Catalogue::Find(ringID, rings);
}

const Ring* RingConfig::GetRandomRingByRarity(RingRarity rarity) const {
    const std::vector<const Ring*> candidates = GetRingsByRarity(rarity);
    return candidates.empty() ? nullptr : Random::Pick(candidates);
}

const RingRarityConfig* RingConfig::GetRingRarityConfig(RingRarity ringRarity) const {
    return FindBy(ringRarityConfigs, &RingRarityConfig::ringRarity, ringRarity);
}

float RingConfig::GetEnhnaceBonusRatio(int ringLevel) const {
    for (const RingEnhanceBonus& band : ringEnhanceBonuses) {
        if (band.minRingLevel <= ringLevel && ringLevel <= band.maxRingLevel) return band.bonusRatio;
    }
    return 1;
}

RingOptionLook RingConfig::GetRingOptionDetail(RingOptionType optionType, PlayerStats stats) const {
    for (const RingOptionDetail& detail : ringOptionDetails) {
        if (detail.optionType == optionType && detail.impactStats == stats) return LookOf(detail);
    }
    return {};
}

RingOptionLook RingConfig::GetRingBattleOptionDetail(PlayerStats stats) const {
    const auto* detail = FindBy(ringBattleOptionDetails, &RingBattleOptionDetail::impactStats, stats);
    return detail ? LookOf(*detail) : RingOptionLook{};
}

void RingConfig::UpdateValueBattleOption(RingBattleOption& option, bool refresh) const {
    if (refresh) option.UpdateBonusValue();
}

std::string RingConfig::GetTitleLanguage(KeyTitleRing keyTitle, const std::string& defaultTitle) const {
    const auto* title = FindBy(keyLanguages, &RingKeyLanguage::keyTitle, keyTitle);
    const std::string text = title ? title->LocalizedString() : "";
    return text.empty() ? defaultTitle : text;
}
