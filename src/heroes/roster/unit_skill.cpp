/*
 * Loads unique skills from data and looks them up by id. The attack type ties loading to use: it
 * decides which percentage Read takes from the data and which one GetPercentDamage later answers
 * with.
 */
#include "heroes/roster/unit_skill.h"

#include "core/game_utils.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "heroes/roster/character_controller.h"

// A type with no percentage of its own gives 100, not the 0 that percentATK starts with.
float UnitSkill::GetPercentDamage() const {
    if (unitATKType == UnitATKType::Range) return Random::Range(rangePercentATK.x, rangePercentATK.y);
    return unitATKType == UnitATKType::Percent ? percentATK : 100;
}

std::string UnitSkill::LocalizedDescriptionString() const {
    return GameUtils::GetLocalizedValueOr(languageId, description);
}

void UnitSkill::Activate() const {
    CharacterController::ActivateCharacterSkillEffect(this);
}

void UnitSkill::Read(const DataNode& in) {
    in.Field("id", id);
    in.Optional("languageId", languageId);
    in.Field("levelUnlock", levelUnlock);
    in.Optional("icon", icon);
    in.Optional("iconPolygon", iconPolygon);
    // Any number is taken: one that names no choice gives 100 like Unknown.
    if (in.Has("unitATKType") && in["unitATKType"].isNumber()) {
        unitATKType = static_cast<UnitATKType>(in["unitATKType"].As<int>());
    } else {
        in.Optional("unitATKType", unitATKType);
    }
    // The type must be settled before this point, as it picks the percentage to read: a type
    // written as 1 is Percent, so percentATK is read and rangePercentATK is left alone.
    if (unitATKType == UnitATKType::Percent) in.Field("percentATK", percentATK);
    if (unitATKType == UnitATKType::Range) in.Field("rangePercentATK", rangePercentATK);
    in.Optional("seconds", seconds);
    in.Optional("isAutoCast", isAutoCast);
    in.Optional("prefab", prefab);
    in.Optional("description", description);
}

const UnitSkill* UnitSkillConfig::GetUnitSkill(const std::string& unitId) const {
    return FindBy(unitSkills, &UnitSkill::id, unitId);
}

// An id that matches no skill gives a default layout name instead of reading through null.
LayoutName UnitSkillConfig::GetPrefabSkill(const std::string& unitId) const {
    const UnitSkill* skill = GetUnitSkill(unitId);
    return skill ? skill->prefab : LayoutName{};
}

void UnitSkillConfig::Read(const DataNode& in) {
    in.Field("unitSkills", unitSkills);
}
