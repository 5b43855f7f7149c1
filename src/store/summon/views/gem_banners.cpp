// The three banners that take gems differ only in their names.

#include "store/summon/views/summon_banner.h"

// Adds no behaviour of its own: the constructor hands SummonBanner one descriptor to work from.
class SummonGear : public SummonBanner {
public:
    // Each pack pairs its string id with the cost sink for the same count, 11 or 35, so the two
    // must change together. Designated initializers must also follow the order in which the fields
    // are declared.
    SummonGear()
        : SummonBanner({.type = SummonType::Gear,
                        .currency = ResourceType::Gem,
                        .smallPack = {"SUMMON_GEAR_11", CostCenterItemSink::gear_x11},
                        .bigPack = {"SUMMON_GEAR_35", CostCenterItemSink::gear_x35},
                        .adPlacement = "WATCH_AD_SUMMON_GEAR",
                        .adSkin = "Gear"}) {}
};
REGISTER_COMPONENT(SummonGear);

class SummonSkill : public SummonBanner {
public:
    SummonSkill()
        : SummonBanner({.type = SummonType::Skill,
                        .currency = ResourceType::Gem,
                        .smallPack = {"SUMMON_SKILL_11", CostCenterItemSink::skill_x11},
                        .bigPack = {"SUMMON_SKILL_35", CostCenterItemSink::skill_x35},
                        .adPlacement = "WATCH_AD_SUMMON_SKILL",
                        .adSkin = "Skill"}) {}
};
REGISTER_COMPONENT(SummonSkill);

class SummonCompanion : public SummonBanner {
public:
    // The skin is "Pet", where the other two banners' skins match their type's name, so it cannot
    // be derived from the type.
    SummonCompanion()
        : SummonBanner({.type = SummonType::Companion,
                        .currency = ResourceType::Gem,
                        .smallPack = {"SUMMON_COMPANION_11", CostCenterItemSink::companion_x11},
                        .bigPack = {"SUMMON_COMPANION_35", CostCenterItemSink::companion_x35},
                        .adPlacement = "WATCH_AD_SUMMON_COMPANION",
                        .adSkin = "Pet"}) {}

private:
    // The companion bar is redrawn only when a reveal of companions closes.
    void OnRevealClosed(bool ownItem) override {
        // When ownItem is false the base handler is skipped whole, so a step added there for every
        // reveal would not run here.
        if (ownItem) SummonBanner::OnRevealClosed(ownItem);
    }
};
REGISTER_COMPONENT(SummonCompanion);
