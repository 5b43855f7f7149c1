#pragma once

#include <string>
#include <vector>

#include "heroes/mastery/mastery.h"

// clang-format off
NAMED_ENUM(KeyTitleMastery,
           ConstNotEnoughGem = 0, ConstCannotReset, ConstReachHero, ConstNotEnoughMasteryPoint,
           ConstNotEnoughMaterials);
// clang-format on

// What the nodes of one type raise, and how they are shown.
struct MasteryTypeConfig {
    TextKey languageId;
    MasteryType masteryType = MasteryType::ATK;
    PlayerStats impactStats = PlayerStats::ATK;
    SpriteName icon;
    std::string description;
    bool isPercentage = false;

    std::string LocalizedDescriptionString() const;

    void Read(const DataNode& in);
};

struct MasteryKeyLanguage {
    KeyTitleMastery keyTitle = KeyTitleMastery::ConstNotEnoughGem;
    TextKey keyId;

    std::string LocalizedString() const;

    void Read(const DataNode& in);
};

class MasteryConfig {
public:
    std::vector<MasteryKeyLanguage> keyLanguages;
    CommonMastery commonMastery;
    PromotionMastery promotionMastery;

    // Never null for a type that a node uses.
    const MasteryTypeConfig* GetMasteryTypeConfig(MasteryType type) const;
    std::string GetTitleLanguage(KeyTitleMastery keyTitle) const;

    void Read(const DataNode& in);

private:
    std::vector<MasteryTypeConfig> m_masteryTypeConfigs;
};
