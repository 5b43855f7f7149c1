#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/geometry.h"

class DataNode;

// How a unique skill's damage percentage is chosen.
NAMED_ENUM(UnitATKType, Unknown = 0, Percent, Range);

// The data of one hero's unique skill. Its behaviour is in the layout `prefab`.
struct UnitSkill {
    // Written by hand in the hero table, which the game only reads, so none is ever made up for a blank one.
    std::string id;
    TextKey languageId;
    // No designer's label is kept: nothing would show it.
    int levelUnlock = 0;
    SpriteName icon;
    SpriteName iconPolygon;
    UnitATKType unitATKType = UnitATKType::Unknown;
    float percentATK = 0;
    Vec2 rangePercentATK{};
    // The cooldown in battle seconds from the end of a cast; negative for a skill that is cast only once.
    float seconds = 0;
    // Whether a cast reports its end, which starts the cooldown.
    bool isAutoCast = false;
    LayoutName prefab;
    std::string description;

    // A range is drawn anew at every call.
    float GetPercentDamage() const;
    std::string LocalizedDescriptionString() const;
    bool IsUnlock(int heroLevel) const { return heroLevel >= levelUnlock; }
    // True only at the level that unlocks the skill.
    bool IsActiveSkill(int heroLevel) const { return heroLevel == levelUnlock; }
    // Announces that the skill has just been unlocked.
    void Activate() const;

    void Read(const DataNode& in);
};

struct UnitSkillConfig {
    std::vector<UnitSkill> unitSkills;

    const UnitSkill* GetUnitSkill(const std::string& unitId) const;
    LayoutName GetPrefabSkill(const std::string& unitId) const;

    void Read(const DataNode& in);
};
